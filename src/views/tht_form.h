// The transient response window "Переходный процесс" (ThtForm): runs its study page by page and shows
// the recorded curves with zoom bars, a readout, picture copies, printing and text export.
#pragma once

#include "views/plot/transient_scales.h"
#include "views/plot/transient_scene.h"
#include "widgets/print_dialog.h"
#include "widgets/printable_window.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace mivo {

class BusyArea;
class PlotArea;
class ReadoutBar;
class Schema;
class TransientRun;
class ZoomBar;

class ThtForm : public QWidget, public PrintSource, public PrintableWindow {
    Q_OBJECT
public:
    // Starts a study of `schema`, which is compiled with its step chosen: the points marked and shown
    // now are recorded. The first page runs once the window is shown.
    explicit ThtForm(Schema& schema, QWidget* parent = nullptr);
    // Ends the study: every block stopped, the macro body copies released, the samples freed.
    ~ThtForm() override;

    TransientRun& run() { return *run_; }
    const TransientScales& scales() const { return scales_; }
    // A page is being computed or drawn: the commands are off and the window does not close.
    bool busy() const { return busy_; }

    // "Далее": the next page from the state reached.
    void NextPage();
    // "Св-ва": the setup dialog for this study; on OK the settings are applied and the plot redrawn.
    void OpenProperties();
    // "Печать": the print dialog with this window as the picture source.
    void Print() override;
    // Writes the curve of view point `index` as text; false, after "Ошибка в записи файла!", when it
    // could not be written, and false without a message when the study does not record the point.
    bool SaveCurve(int index, const QString& path);
    // The picture of the plot area's size, of the visible or the full ranges.
    QImage Picture(SceneRange range);
    // "Копировать как картинку": to the clipboard, black and white when the main window says so.
    void CopyPicture(SceneRange range);
    void ToggleBoldCurves();

    void PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) override;

    PlotArea* plotArea() const { return plot_; }
    ZoomBar* timeBar() const { return timeBar_; }
    ZoomBar* valueBar() const { return valueBar_; }
    ReadoutBar* readoutBar() const { return readout_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* propertiesButton() const { return properties_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* cancelButton() const;
    QMenu* contextMenu() const { return menu_; }
    // The menu items "График &A" ... "График &L".
    const std::array<QAction*, 12>& exportActions() const { return exportItems_; }

signals:
    // A page was run and drawn.
    void pageDone();
    // Reported while a page runs or draws, before pending input is processed.
    void progressed(int percent);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildLayout();
    void BuildMenu();
    void RunPage();
    void ApplySettings();
    void AfterSettings();
    void Redraw();
    bool DrawPicture(QImage& image, SceneRange range, bool pumping);
    void SetBusy(bool busy);
    bool Pump(int percent);
    void PlaceBars();
    void TimeBarMoved(int low, int high);
    void ValueBarMoved(int low, int high);
    void ShowReadout(QPoint at);
    void RefreshExportItems();
    void SaveCurveWithDialog(int index);

    std::unique_ptr<TransientRun> run_;
    TransientScales scales_;
    bool busy_ = false;
    bool started_ = false;

    PlotArea* plot_;
    ZoomBar* timeBar_;
    ZoomBar* valueBar_;
    ReadoutBar* readout_;
    QPushButton* next_;
    QPushButton* properties_;
    QPushButton* print_;
    QPushButton* cornerNext_;
    BusyArea* busyArea_;
    QMenu* menu_;
    QAction* propertiesItem_;
    QAction* boldItem_;
    QAction* nextItem_;
    QMenu* copyMenu_;
    QAction* printItem_;
    std::array<QAction*, 12> exportItems_{};
};

}  // namespace mivo
