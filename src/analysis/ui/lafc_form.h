// The window "ЛАЧХ/ФЧХ" (TLAFCForm): the amplitude and phase characteristics of a contour against lg w,
// with range bars, a read-out, picture copies, text export and printing.
#pragma once

#include "analysis/frequency_characteristics.h"
#include "analysis/ui/lach_setup_dlg.h"
#include "analysis/zero_pole_form.h"
#include "widgets/print_dialog.h"
#include "widgets/printable_window.h"

#include <QImage>
#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace mivo {

class PlotArea;
class Schema;
class ZoomBar;

class TLAFCForm : public QWidget, public PrintSource, public PrintableWindow {
    Q_OBJECT
public:
    // The window keeps its own W(s) (zeros, poles, gain) and delay; the lg w window starts at the
    // settings' range.
    TLAFCForm(const Schema& schema, ZeroPoleForm zeroPoleForm, Real delay, const LafcChoice& choice,
              QWidget* parent = nullptr);

    // The charts shown: the amplitude, the phase or both.
    enum class Charts { Amplitude, Phase, Both };

    const LafcChoice& choice() const { return choice_; }
    // The computed ranges (phase in radians) and the parts of them the vertical bars show.
    const CharacteristicRanges& ranges() const { return ranges_; }
    ValueRange visibleRange(Characteristic which) const;
    double lgwLo() const { return lgwLo_; }
    double lgwHi() const { return lgwHi_; }

    // "Св-ва": the setup dialog for this window; accepted, the ranges are computed again.
    void OpenProperties();
    // The lg w window set by the horizontal bar's positions (lg w = 0.016 position - 8).
    void SetFrequencyBar(int low, int high);
    // The mouse held at `at` on a chart: the status bar reads the chart there.
    void ReadOut(Characteristic which, QPoint at);
    // The text export of a characteristic over the displayed lg w window; false after the file error
    // message when it could not be written.
    bool SaveCharacteristic(Characteristic which, const QString& path);
    // The chart(s) at the size of the charts on screen, stacked when both.
    QImage Picture(Charts charts) const;
    void CopyPicture(Charts charts);
    void Print() override;
    void PrintCharts(Charts charts);
    void PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) override;

    PlotArea* chart(Characteristic which) const { return charts_[Index(which)]; }
    ZoomBar* valueBar(Characteristic which) const { return valueBars_[Index(which)]; }
    ZoomBar* frequencyBar() const { return frequencyBar_; }
    // The six panels of the status bar.
    const std::array<QLabel*, 6>& statusPanels() const { return panels_; }
    QPushButton* propertiesButton() const { return properties_; }
    QPushButton* printButton() const { return print_; }
    QMenu* contextMenu() const { return menu_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    static int Index(Characteristic which) { return which == Characteristic::Amplitude ? 0 : 1; }
    bool Shown(Characteristic which) const;
    void ComputeRanges();
    void Layout();
    void Redraw();
    QImage ChartImage(Characteristic which, QSize size) const;
    void SaveWithDialog(Characteristic which);

    const Schema& schema_;
    ZeroPoleForm zeroPoleForm_;
    Real delay_;
    LafcChoice choice_;
    double lgwLo_;
    double lgwHi_;
    CharacteristicRanges ranges_;
    Charts printed_ = Charts::Both;

    QPushButton* properties_;
    QPushButton* print_;
    std::array<PlotArea*, 2> charts_;
    std::array<ZoomBar*, 2> valueBars_;
    ZoomBar* frequencyBar_;
    std::array<QLabel*, 6> panels_;
    QMenu* menu_;
    QAction* boldItem_;
    std::array<QAction*, 2> copyItems_;
    std::array<QAction*, 2> saveItems_;
    std::array<QAction*, 2> printItems_;
    QAction* copyBoth_;
    QAction* printBoth_;
};

}  // namespace mivo
