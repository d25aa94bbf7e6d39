// The transient response window "Переходный процесс" (ThtForm): runs its study page by page and shows
// the recorded curves with zoom bars, a readout, picture copies, printing and text export.
#pragma once

#include "views/paged_study_window.h"
#include "views/plot/transient_scales.h"
#include "views/plot/transient_scene.h"
#include "widgets/print_dialog.h"
#include "widgets/printable_window.h"

#include <QImage>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace mivo {

class PlotArea;
class ReadoutBar;
class Schema;
class TransientRun;
class ZoomBar;

class ThtForm : public PagedStudyWindow, public PrintSource, public PrintableWindow {
    Q_OBJECT
public:
    // Starts a study of `schema`, which is compiled with its step chosen: the points marked and shown
    // now are recorded. The first page runs once the window is shown.
    explicit ThtForm(Schema& schema, QWidget* parent = nullptr);
    // Ends the study: every block stopped, the macro body copies released, the samples freed.
    ~ThtForm() override;

    TransientRun& run() { return *run_; }
    const TransientScales& scales() const { return scales_; }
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
    // Reported while a page runs or draws, before pending input is processed.
    void progressed(int percent);

private:
    void RunOnePage() override;
    void EnableCommands(bool enabled) override;
    void BuildLayout();
    void BuildMenu();
    void ApplySettings();
    void AfterSettings();
    void Redraw();
    bool DrawPicture(QImage& image, SceneRange range, bool pumping);
    bool Pump(int percent);
    void PlaceBars();
    void TimeBarMoved(int low, int high);
    void ValueBarMoved(int low, int high);
    void ShowReadout(QPoint at);
    void RefreshExportItems();
    void SaveCurveWithDialog(int index);

    std::unique_ptr<TransientRun> run_;
    TransientScales scales_;

    PlotArea* plot_;
    ZoomBar* timeBar_;
    ZoomBar* valueBar_;
    ReadoutBar* readout_;
    QPushButton* next_;
    QPushButton* properties_;
    QPushButton* print_;
    QPushButton* cornerNext_;
    QMenu* menu_;
    QAction* propertiesItem_;
    QAction* boldItem_;
    QAction* nextItem_;
    QMenu* copyMenu_;
    QAction* printItem_;
    std::array<QAction*, 12> exportItems_{};
};

}  // namespace mivo
