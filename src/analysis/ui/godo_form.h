// The window "Годограф" (TGodoForm; "Прямая Попова" in the Popov mode): the hodograph of a contour's
// linear part with the describing-function curve of its nonlinear part, the locator, the closed-loop
// report or the Popov criterion, picture copies, text export and printing.
#pragma once

#include "analysis/hodograph_study.h"
#include "analysis/ui/godo_setup_dlg.h"
#include "views/plot/hodograph_picture.h"
#include "widgets/print_dialog.h"
#include "widgets/printable_window.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;

namespace mivo {

class InputGuard;
class PlotArea;
class Schema;
class TPopovWnd;
class ZoomBar;

class TGodoForm : public QWidget, public PrintSource, public PrintableWindow {
    Q_OBJECT
public:
    // The study of `schema` runs once the window is shown; a fault of it is shown in the error window
    // and closes the window.
    TGodoForm(Schema& schema, const GodoChoice& choice, QWidget* parent = nullptr);
    ~TGodoForm() override;

    const GodoChoice& choice() const { return choice_; }
    const HodographStudy& study() const { return study_; }
    bool computed() const { return computed_; }
    bool busy() const { return busy_; }
    // The part of the plane the range bars show.
    PlotBox visibleBox() const;

    // Runs the study now unless it ran; false when it failed.
    bool Compute();
    // "Свойства": the setup dialog with only the scaling free; accepted, the box is scaled again.
    void OpenProperties();
    // "О системе": the closed-loop report, or the Popov window again.
    void ShowReport();
    // The mouse held at `at` on the plot: the locator reads the plane there.
    void Locate(QPoint at);
    // The text export of the hodograph (`curve` false) or of the describing-function curve; false
    // after the file error message when it could not be written.
    bool SaveCurve(bool curve, const QString& path);
    // The plot at its size on screen, of the visible part or of the whole box.
    QImage Picture(bool whole) const;
    void CopyPicture(bool whole);
    void Print() override;
    bool CanPrint() const override { return computed_ && !busy_; }
    void PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) override;

    PlotArea* plotArea() const { return plot_; }
    ZoomBar* reBar() const { return reBar_; }
    ZoomBar* imBar() const { return imBar_; }
    // The locator's read-outs: Re, Im, A and the phase.
    const std::array<QLabel*, 4>& locator() const { return locator_; }
    QLabel* popovLineLabel() const { return popovValue_; }
    TPopovWnd* popovWindow() const { return popovWindow_.get(); }
    QPushButton* propertiesButton() const { return properties_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* reportButton() const { return report_; }
    QProgressBar* progressBar() const { return progress_; }
    QMenu* contextMenu() const { return menu_; }

signals:
    // The study ran and the plot was drawn.
    void studied();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void SetBusy(bool busy);
    void Redraw();
    void ResetBars();
    void SaveWithDialog(bool curve);
    void CloseWindow();
    HodographScene Scene(const Rect& area, const PlotBox& box) const;
    QImage Draw(QSize size, const PlotBox& box) const;

    Schema& schema_;
    GodoChoice choice_;
    HodographStudy study_;
    bool started_ = false;
    bool computed_ = false;
    bool busy_ = false;
    bool cancelRequested_ = false;
    std::unique_ptr<InputGuard> guard_;
    std::unique_ptr<TPopovWnd> popovWindow_;

    QPushButton* properties_;
    QPushButton* print_;
    QPushButton* report_;
    std::array<QLabel*, 4> locator_;
    QLabel* popovCaption_;
    QLabel* popovValue_;
    QWidget* busyArea_;
    QProgressBar* progress_;
    PlotArea* plot_;
    ZoomBar* reBar_;
    ZoomBar* imBar_;
    QMenu* menu_;
    QAction* propertiesItem_;
    QAction* boldItem_;
    QAction* saveCurveItem_;
};

}  // namespace mivo
