// The phase portrait window "Фазовый портрет" (TPhaseFaceForm): runs pages of its own study of an
// editor's schema and shows one signal against another, or against its derivative.
#pragma once

#include "views/paged_study_window.h"
#include "views/plot/phase_portrait.h"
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
class Schema;
class ZoomBar;

class TPhaseFaceForm : public PagedStudyWindow, public PrintSource, public PrintableWindow {
    Q_OBJECT
public:
    // A study of `schema`, compiled with its step chosen, on the points the setup dialog chose; the first
    // page runs once the window is shown.
    explicit TPhaseFaceForm(Schema& schema, QWidget* parent = nullptr);
    ~TPhaseFaceForm() override;

    PhaseRun& run() { return *run_; }
    const PhaseRanges& fullRanges() const { return full_; }
    const PhaseRanges& viewRanges() const { return view_; }

    // "Св-ва": the setup dialog for this window; on OK the ranges are computed anew.
    void OpenProperties();
    void Print() override;
    void PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) override;
    // The pairs as text, the ordinate first; false after "Ошибка в записи файла!".
    bool SavePairs(const QString& path);
    // The plot area's size, with the visible or the full ranges.
    QImage Picture(bool whole);
    void CopyPicture(bool whole);

    PlotArea* plotArea() const { return plot_; }
    ZoomBar* horizontalBar() const { return xBar_; }
    ZoomBar* verticalBar() const { return yBar_; }
    QPushButton* nextButton() const { return next_; }
    QMenu* contextMenu() const { return menu_; }
    // Panels: the abscissa's letter, x, the ordinate's letter (or "d" and the abscissa's), y, empty.
    QLabel* statusPanel(int index) const { return status_[static_cast<std::size_t>(index)]; }

private:
    void RunOnePage() override;
    void EnableCommands(bool enabled) override;
    void BuildLayout();
    void BuildMenu();
    void ComputeRanges();
    void PlaceBars();
    void BarsMoved();
    void Redraw();
    void Draw(QPainter& painter, const QRect& rect, const PhaseRanges& range) const;
    void ShowReadout(QPoint at);
    void SaveWithDialog();

    std::unique_ptr<PhaseRun> run_;
    PhaseRanges full_;
    PhaseRanges view_;
    bool autoScale_ = true;

    PlotArea* plot_;
    ZoomBar* xBar_;
    ZoomBar* yBar_;
    QPushButton* next_;
    QPushButton* properties_;
    QPushButton* print_;
    std::array<QLabel*, 5> status_{};
    QMenu* menu_;
    QAction* propertiesItem_;
    QAction* boldItem_;
    QAction* nextItem_;
    QMenu* copyMenu_;
    QAction* printItem_;
};

}  // namespace mivo
