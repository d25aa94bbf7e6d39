// The window of the logarithmic characteristics.
#include "analysis/ui/lafc_form.h"

#include "model/canvas.h"
#include "model/user_interface.h"
#include "platform/output_file.h"
#include "views/plot/characteristic_picture.h"
#include "widgets/clipboard_picture.h"
#include "widgets/logic/settings.h"
#include "widgets/plot/zoom_bar_model.h"
#include "widgets/plot_area.h"
#include "widgets/qt_canvas.h"
#include "widgets/text_file_dialog.h"
#include "widgets/zoom_bar.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <numbers>

namespace mivo {
namespace {

// Draws the amplitude and phase of its own copy of W(s) and delay against lg w, one chart above
// the other. ComputeRanges finds the full value ranges, the vertical bars pick the visible part of
// them, and ChartImage renders that part for Redraw to put on screen. The horizontal bar moves the
// lg w limits, which drawing, read-out, export and printing share. A change of the choice must go
// through ComputeRanges and then Layout, which ends in a redraw. Printing goes through a dialog
// that is given this window as its picture source.
constexpr double kRadians = std::numbers::pi / 180.0;
// The horizontal bar spans lg w from -8 to 8.
constexpr double kBarLgwLow = -8.0;
constexpr double kBarLgwHigh = 8.0;
// Twice the height of a single chart: PrintPicture halves the rectangle, so each chart gets 1000
// by 600 either way.
constexpr QSize kPrintBoth(1000, 1200);
constexpr QSize kPrintOne(1000, 600);

QString ChartsTitle(TLAFCForm::Charts charts) {
    switch (charts) {
    case TLAFCForm::Charts::Amplitude: return QStringLiteral("ЛАЧХ");
    case TLAFCForm::Charts::Phase: return QStringLiteral("ФЧХ");
    case TLAFCForm::Charts::Both: break;
    }
    return QStringLiteral("ЛАЧХ и ФЧХ");
}

}  // namespace

// The schema is kept by reference for later setup dialogs and must outlive the window, while W(s)
// is moved in. The widgets and their connections come first; the bar position, the ranges and the
// first drawing follow at the end, since they need all of them.
TLAFCForm::TLAFCForm(const Schema& schema, ZeroPoleForm zeroPoleForm, Real delay, const LafcChoice& choice,
                     QWidget* parent)
    : QWidget(parent),
      schema_(schema),
      zeroPoleForm_(std::move(zeroPoleForm)),
      delay_(delay),
      choice_(choice),
      lgwLo_(workbenchSettings.lgwMin),
      lgwHi_(workbenchSettings.lgwMax),
      properties_(new QPushButton(QStringLiteral("Св-ва"), this)),
      print_(new QPushButton(QStringLiteral("Печать"), this)),
      frequencyBar_(new ZoomBar(Qt::Horizontal, this)),
      menu_(new QMenu(this)) {
    setWindowTitle(QStringLiteral("ЛАЧХ/ФЧХ"));
    setAccessibleName(windowTitle());
    // The window deletes itself when closed, so it has to be created with new, and a plain pointer
    // to it is invalid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(380, 285);

    const QString names[2] = {QStringLiteral("ЛАЧХ"), QStringLiteral("ФЧХ")};
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int i = 0; i < 2; ++i) {
        charts_[i] = new PlotArea(this);
        charts_[i]->setAccessibleName(names[i]);
        charts_[i]->setMinimumSize(100, 60);
        valueBars_[i] = new ZoomBar(Qt::Vertical, this);
        valueBars_[i]->setAccessibleName(names[i] + QStringLiteral(" масштаб"));
        grid->addWidget(charts_[i], i, 0);
        grid->addWidget(valueBars_[i], i, 1);
        grid->setRowStretch(i, 1);
        // Row 0 is the amplitude and row 1 the phase, the same mapping as Index(). The lambda
        // below copies the value, because it runs long after the loop has ended.
        const Characteristic which = i == 0 ? Characteristic::Amplitude : Characteristic::Phase;
        connect(charts_[i], &PlotArea::readout, this, [this, which](QPoint at) { ReadOut(which, at); });
        // The picture is rendered at the exact size of the chart widget, so a new size needs a new
        // rendering, not just a repaint.
        connect(charts_[i], &PlotArea::resized, this, &TLAFCForm::Redraw);
        connect(valueBars_[i], &ZoomBar::rangeChanged, this, &TLAFCForm::Redraw);
    }
    frequencyBar_->setAccessibleName(QStringLiteral("Диапазон частот"));
    grid->addWidget(frequencyBar_, 2, 0);
    connect(frequencyBar_, &ZoomBar::rangeChanged, this, &TLAFCForm::SetFrequencyBar);

    properties_->setAccessibleName(properties_->text());
    print_->setAccessibleName(print_->text());
    connect(properties_, &QPushButton::clicked, this, &TLAFCForm::OpenProperties);
    connect(print_, &QPushButton::clicked, this, &TLAFCForm::Print);
    auto* left = new QVBoxLayout;
    left->addWidget(properties_);
    left->addWidget(print_);
    left->addStretch();

    auto* status = new QHBoxLayout;
    status->setSpacing(2);
    // Panels 2 and 4 are fixed captions. The empty ones, 0, 1, 3 and 5, are filled by ReadOut with
    // the name, the value, lg w and w, so the order here and the indices there must agree.
    const QString fixed[6] = {QString(), QString(), QStringLiteral("lgw:"), QString(), QStringLiteral("w[rad/сек]:"),
                              QString()};
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = new QLabel(fixed[i], this);
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        // A read-out panel is at least as wide as the sample number and takes the spare width; a
        // caption is sized to its own text and does not stretch.
        panels_[i]->setMinimumWidth(
            fontMetrics().horizontalAdvance(fixed[i].isEmpty() ? QStringLiteral("-0.00000000") : fixed[i]) + 8);
        panels_[i]->setAccessibleName(fixed[i].isEmpty() ? QStringLiteral("Отсчет") : fixed[i]);
        status->addWidget(panels_[i], fixed[i].isEmpty() ? 1 : 0);
    }

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(grid, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(body, 1);
    layout->addLayout(status);

    menu_->addAction(QStringLiteral("&Свойства"), this, &TLAFCForm::OpenProperties);
    boldItem_ = menu_->addAction(QStringLiteral("&Жирные графики"), this, [this] {
        workbenchSettings.boldCurves = !workbenchSettings.boldCurves;
        Redraw();
    });
    boldItem_->setCheckable(true);
    // The bold switch is a shared setting that another window of this kind can change, so the
    // check mark is brought up to date each time the menu opens.
    connect(menu_, &QMenu::aboutToShow, this, [this] { boldItem_->setChecked(workbenchSettings.boldCurves); });
    QMenu* copy = menu_->addMenu(QStringLiteral("&Копировать как картинку"));
    copyItems_ = {copy->addAction(QStringLiteral("&ЛАЧХ"), this, [this] { CopyPicture(Charts::Amplitude); }),
                  copy->addAction(QStringLiteral("&ФЧХ"), this, [this] { CopyPicture(Charts::Phase); })};
    copyBoth_ = copy->addAction(QStringLiteral("ЛАЧХ &и ФЧХ"), this, [this] { CopyPicture(Charts::Both); });
    QMenu* save = menu_->addMenu(QStringLiteral("Сохранить в текстовый файл"));
    saveItems_ = {save->addAction(QStringLiteral("&ЛАЧХ"), this, [this] { SaveWithDialog(Characteristic::Amplitude); }),
                  save->addAction(QStringLiteral("&ФЧХ"), this, [this] { SaveWithDialog(Characteristic::Phase); })};
    QMenu* print = menu_->addMenu(QStringLiteral("&Печать..."));
    printItems_ = {print->addAction(QStringLiteral("&ЛАЧХ"), this, [this] { PrintCharts(Charts::Amplitude); }),
                   print->addAction(QStringLiteral("&ФЧХ"), this, [this] { PrintCharts(Charts::Phase); })};
    printBoth_ = print->addAction(QStringLiteral("ЛАЧХ &и ФЧХ"), this, [this] { PrintCharts(Charts::Both); });

    // The inverse of the conversion in SetFrequencyBar: the starting lg w limits become bar
    // positions, so the bar agrees with the first drawing.
    const BarEnds ends = BarOfTimeRange(lgwLo_, lgwHi_, kBarLgwLow, kBarLgwHigh);
    frequencyBar_->SetEnds(ends.low, ends.high);
    // Must precede Layout, whose redraw reads ranges_ through visibleRange.
    ComputeRanges();
    Layout();
}

bool TLAFCForm::Shown(Characteristic which) const {
    return which == Characteristic::Amplitude ? choice_.showAmplitude : choice_.showPhase;
}

// Gives the part of the full range selected by the chart's vertical bar. Drawing, printing and the
// read-out take their range from here, so they agree on the scale. The phase is in radians, unlike
// the limits in the choice.
ValueRange TLAFCForm::visibleRange(Characteristic which) const {
    const ValueRange full = which == Characteristic::Amplitude ? ranges_.amplitude : ranges_.phase;
    const ZoomBarModel& bar = valueBars_[Index(which)]->model();
    const VisibleRange visible = ValueRangeOf(bar.low(), bar.high(), full.bottom, full.top);
    return {visible.from, visible.to};
}

// Finds the full range of both charts from the choice and the current lg w limits. The phase
// limits go in as degrees.
void TLAFCForm::ComputeRanges() {
    CharacteristicSettings settings;
    settings.amplitudeMin = choice_.amplitudeMin;
    settings.amplitudeMax = choice_.amplitudeMax;
    settings.phaseMinDegrees = choice_.phaseMin;
    settings.phaseMaxDegrees = choice_.phaseMax;
    settings.lgwMin = lgwLo_;
    settings.lgwMax = lgwHi_;
    settings.amplitudeAutoscale = choice_.amplitudeAutoscale;
    settings.phaseAutoscale = choice_.phaseAutoscale;
    ranges_ = ComputeCharacteristicRanges(zeroPoleForm_, delay_, lgwLo_, lgwHi_, settings);
    // Bar positions are relative to the full range that has just been replaced, so both bars go
    // back to the whole of it. Each call therefore drops the vertical zoom.
    for (ZoomBar* bar : valueBars_) bar->SetEnds(0, kZoomScale);
}

// Applies the show switches: a hidden chart loses its bar, and its copy, save and print items are
// disabled.
void TLAFCForm::Layout() {
    for (int i = 0; i < 2; ++i) {
        const bool shown = Shown(i == 0 ? Characteristic::Amplitude : Characteristic::Phase);
        charts_[i]->setVisible(shown);
        valueBars_[i]->setVisible(shown);
        copyItems_[i]->setEnabled(shown);
        saveItems_[i]->setEnabled(shown);
        printItems_[i]->setEnabled(shown);
    }
    // The combined picture and printout need both charts on screen.
    const bool both = choice_.showAmplitude && choice_.showPhase;
    copyBoth_->setEnabled(both);
    printBoth_->setEnabled(both);
    Redraw();
}

QImage TLAFCForm::ChartImage(Characteristic which, QSize size) const {
    // A QImage with a zero side is null and cannot be painted on, so a collapsed chart of 0 by 300
    // is rendered as 1 by 300.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    CharacteristicChart chart;
    chart.which = which;
    // Right and bottom are exclusive edges, hence the plain width and height.
    chart.area = {0, 0, image.width(), image.height()};
    chart.range = visibleRange(which);
    chart.lgwLo = lgwLo_;
    chart.lgwHi = lgwHi_;
    chart.bold = workbenchSettings.boldCurves;
    DrawCharacteristicChart(canvas, chart, zeroPoleForm_, delay_);
    return image;
}

void TLAFCForm::Redraw() {
    for (int i = 0; i < 2; ++i) {
        const Characteristic which = i == 0 ? Characteristic::Amplitude : Characteristic::Phase;
        // A hidden chart is skipped and may hold an old picture; Layout redraws it when it is
        // shown again.
        if (Shown(which)) charts_[i]->SetPicture(ChartImage(which, charts_[i]->size()));
    }
}

void TLAFCForm::SetFrequencyBar(int low, int high) {
    // With the formula given in the header, positions 250 and 750 give lg w from -4 to 4.
    const VisibleRange lgw = TimeRangeOf(low, high, kBarLgwLow, kBarLgwHigh);
    // An empty or reversed range is ignored and the previous limits stay in force.
    if (!(lgw.to > lgw.from)) return;
    lgwLo_ = lgw.from;
    lgwHi_ = lgw.to;
    // Keeps the bar in step when this method is called directly and not from the bar's own signal.
    frequencyBar_->SetEnds(low, high);
    // An automatic range depends on the frequencies in view and has to be found again, which also
    // resets the zoom of both vertical bars. With two fixed scales the ranges and the zoom are
    // kept.
    if (choice_.amplitudeAutoscale || choice_.phaseAutoscale) ComputeRanges();
    Redraw();
}

void TLAFCForm::OpenProperties() {
    // The dialog writes into a copy, so cancelling leaves the window as it was. The lg w limits
    // are not part of the choice and stay as they are in either case.
    LafcChoice edited = choice_;
    TLACHSetupDlg dialog(schema_, edited, true, this);
    if (dialog.exec() != QDialog::Accepted) return;
    choice_ = edited;
    ComputeRanges();
    Layout();
}

void TLAFCForm::ReadOut(Characteristic which, QPoint at) {
    const PlotArea* area = chart(which);
    // Passes the same value range, lg w limits and widget size that the drawing used, so the pixel
    // is converted back on the scale the user sees.
    const ChartReadOut read =
        ReadChart(which, visibleRange(which), at.y(), area->height(), lgwLo_, lgwHi_, at.x(), area->width());
    panels_[0]->setText(QString::fromStdString(read.name));
    panels_[1]->setText(QString::fromStdString(read.value));
    panels_[3]->setText(QString::fromStdString(read.lgw));
    panels_[5]->setText(QString::fromStdString(read.omega));
}

bool TLAFCForm::SaveCharacteristic(Characteristic which, const QString& path) {
    // The export follows the horizontal bar but not the vertical ones: the value range is not
    // passed on.
    if (WriteOutputFile(path.toStdString(), CharacteristicExport(zeroPoleForm_, delay_, lgwLo_, lgwHi_, which)))
        return true;
    CurrentUserInterface().ShowMessage("Ошибка в записи файла!", MessageKind::Error);
    return false;
}

void TLAFCForm::SaveWithDialog(Characteristic which) {
    const QString path = AskTextFileToSave(
        this, which == Characteristic::Amplitude ? QStringLiteral("Сохранить ЛАЧХ") : QStringLiteral("Сохранить ФЧХ"));
    // An empty path means that no file was chosen. The result can be ignored because
    // SaveCharacteristic has already reported a failure.
    if (!path.isEmpty()) SaveCharacteristic(which, path);
}

QImage TLAFCForm::Picture(Charts charts) const {
    if (charts != Charts::Both) {
        const Characteristic which = charts == Charts::Amplitude ? Characteristic::Amplitude : Characteristic::Phase;
        return ChartImage(which, chart(which)->size());
    }
    const QImage top = ChartImage(Characteristic::Amplitude, charts_[0]->size());
    const QImage bottom = ChartImage(Characteristic::Phase, charts_[1]->size());
    // Two charts of 600 by 300 give a picture of 600 by 600. If the widths differ, the wider one
    // counts.
    QImage both(std::max(top.width(), bottom.width()), top.height() + bottom.height(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, and a narrower chart would leave a strip of them at its
    // right.
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, top);
    painter.drawImage(0, top.height(), bottom);
    return both;
}

void TLAFCForm::CopyPicture(Charts charts) {
    // The lambda captures the local argument by reference, so it must not be run after this call
    // returns.
    CopyPictureToClipboard([&] { return Picture(charts); });
}

void TLAFCForm::Print() {
    // The last case needs no test, since the setup dialog keeps at least one chart shown.
    PrintCharts(choice_.showAmplitude && choice_.showPhase ? Charts::Both
                : choice_.showAmplitude                    ? Charts::Amplitude
                                                           : Charts::Phase);
}

void TLAFCForm::PrintCharts(Charts charts) {
    // PrintPicture is told only the kind of request, not which charts are wanted, so the selection
    // is stored before the dialog opens.
    printed_ = charts;
    PrintOffer offer;
    offer.source = this;
    offer.title = ChartsTitle(charts);
    offer.allowAll = false;
    TForm5 dialog(offer, this);
    dialog.exec();
}

// Answers two kinds of request. For a rectangle request it fills in `rect` with the picture's size
// and draws nothing; for a drawing request `rect` is the target area on the painter.
void TLAFCForm::PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) {
    switch (request) {
    case PrintRequest::VisibleRect:
    case PrintRequest::AllRect: rect = QRect(QPoint(0, 0), printed_ == Charts::Both ? kPrintBoth : kPrintOne); return;
    case PrintRequest::Visible:
    case PrintRequest::All: break;
    default: return;
    }
    QtCanvas canvas(painter);
    auto draw = [&](Characteristic which, QRect into) {
        CharacteristicChart chart;
        chart.which = which;
        // QRect::right() is left + width - 1, so one is added to get the exclusive edge: left 0
        // and width 1000 give 0 to 1000.
        chart.area = {into.left(), into.top(), into.right() + 1, into.bottom() + 1};
        chart.range = visibleRange(which);
        chart.lgwLo = lgwLo_;
        chart.lgwHi = lgwHi_;
        chart.bold = workbenchSettings.boldCurves;
        DrawCharacteristicChart(canvas, chart, zeroPoleForm_, delay_);
    };
    // The painter belongs to the caller, so its state is put back after drawing.
    painter.save();
    if (printed_ == Charts::Both) {
        QRect upper = rect;
        // The lower chart takes what the division leaves: a height of 1201 is split into 600 and
        // 601. Its top is upper.bottom() + 1, so the two neither overlap nor leave a gap.
        upper.setHeight(rect.height() / 2);
        draw(Characteristic::Amplitude, upper);
        draw(Characteristic::Phase,
             QRect(rect.left(), upper.bottom() + 1, rect.width(), rect.height() - upper.height()));
    } else {
        draw(printed_ == Charts::Amplitude ? Characteristic::Amplitude : Characteristic::Phase, rect);
    }
    painter.restore();
}

void TLAFCForm::contextMenuEvent(QContextMenuEvent* event) { menu_->popup(event->globalPos()); }

}  // namespace mivo
