// The transient window's pictures: the plot on the screen, copies and prints, the zoom bars and the
// readout under the mouse.
#include "views/tht_form.h"

#include "model/number_text.h"
#include "model/schema.h"
#include "model/transient_run.h"
#include "widgets/logic/settings.h"
#include "widgets/plot_area.h"
#include "widgets/qt_canvas.h"
#include "widgets/readout_bar.h"
#include "widgets/zoom_bar.h"

#include <QPaintDevice>
#include <QPainter>

namespace mivo {

namespace {
// The picture a print source reports: its proportions are what the placement uses.
const QRect kNaturalPicture(0, 0, 1000, 600);
// Prints are drawn as on a screen of this resolution, scaled up to the printer's.
constexpr double kScreenDpi = 96.0;

QString Shown(double v) { return QString::fromStdString(FormatNumber(v)); }
}  // namespace

// False means the drawing was stopped; the image then holds what was drawn so far. The fill comes
// first because a new QImage has undefined pixels, and the painter ends with this method, before a
// caller passes the image on.
bool ThtForm::DrawPicture(QImage& image, SceneRange range, bool pumping) {
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    // Laid out in the image's own pixels at 96 DPI; a screen image of a higher pixel ratio is drawn finer.
    const QSize size = image.deviceIndependentSize().toSize();
    const TransientScene scene =
        MakeTransientScene(*run_, scales_, {0, 0, size.width(), size.height()}, workbenchSettings.boldCurves, range);
    // Left empty, the drawing runs through without reporting or handling input, as Picture needs.
    DrawProgress progress;
    if (pumping) progress = [this](int percent) { return Pump(percent); };
    return DrawTransientPicture(canvas, scene, progress);
}

// Has one pixel per logical unit whatever the screen's ratio. The minimum of 1 by 1 matters
// because a QImage of no size cannot be painted on.
QImage ThtForm::Picture(SceneRange range) {
    QImage image(plot_->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    DrawPicture(image, range, false);
    return image;
}

void ThtForm::Redraw() {
    const qreal ratio = plot_->devicePixelRatioF();
    QImage image(plot_->size().expandedTo(QSize(1, 1)) * ratio, QImage::Format_RGB32);
    // Set before drawing, since DrawPicture lays the scene out by it: a 640x400 plot at ratio 1.5
    // gets 960x600 pixels but a 640x400 scene.
    image.setDevicePixelRatio(ratio);
    DrawPicture(image, SceneRange::Visible, busy());
    plot_->SetPicture(std::move(image));
}

// `rect` works both ways: the two Rect requests fill it in, the others draw inside it.
void ThtForm::PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) {
    switch (request) {
    case PrintRequest::VisibleRect:
    case PrintRequest::AllRect: rect = kNaturalPicture; return;
    case PrintRequest::Visible:
    case PrintRequest::All:
    case PrintRequest::Legend: break;
    default: return;
    }
    // At 600 DPI the scale is 6.25, so a rect 4800 wide is laid out as 768. Devices below 96 DPI
    // keep a scale of 1.
    const double scale = painter.device() ? std::max(1.0, painter.device()->logicalDpiX() / kScreenDpi) : 1.0;
    painter.save();
    // Moved before scaling, so that the offset counts in device pixels.
    painter.translate(rect.topLeft());
    painter.scale(scale, scale);
    QtCanvas canvas(painter);
    const Rect area{0, 0, static_cast<int>(rect.width() / scale), static_cast<int>(rect.height() / scale)};
    if (request == PrintRequest::Legend) {
        DrawTransientLegend(canvas, area, MakeLegend(*run_), !scales_.singleScale);
    } else {
        const SceneRange range = request == PrintRequest::All ? SceneRange::Whole : SceneRange::Visible;
        DrawTransientPicture(canvas, MakeTransientScene(*run_, scales_, area, workbenchSettings.boldCurves, range));
    }
    painter.restore();
}

void ThtForm::PlaceBars() {
    const BarEnds time = BarOfTimeRange(run_->segmentStart, run_->segmentEnd, run_->leftMargin, run_->t);
    timeBar_->SetEnds(time.low, time.high);
    const BarEnds values = BarOfValueRange(scales_.viewMin, scales_.viewMax, run_->commonMin, run_->commonMax);
    valueBar_->SetEnds(values.low, values.high);
}

void ThtForm::TimeBarMoved(int low, int high) {
    if (busy()) return;
    const VisibleRange time = TimeRangeOf(low, high, run_->leftMargin, run_->t);
    // Kept in the run, as the visible time also sets the length of the next page.
    run_->segmentStart = time.from;
    run_->segmentEnd = time.to;
    Redraw();
}

void ThtForm::ValueBarMoved(int low, int high) {
    if (busy()) return;
    const VisibleRange values = ValueRangeOf(low, high, run_->commonMin, run_->commonMax);
    // Only the view changes; commonMin and commonMax stay, so the bar can widen it again.
    scales_.viewMin = values.from;
    scales_.viewMax = values.to;
    Redraw();
}

// Shows the value that the mouse's height stands for on each curve's scale, not the recorded
// sample at that time. The frame must match the one DrawPicture lays out.
void ThtForm::ShowReadout(QPoint at) {
    const PlotFrame frame{{0, 0, plot_->width(), plot_->height()}, run_->segmentStart, run_->segmentEnd};
    readout_->SetTime(Shown(frame.TimeAt(at.x())));
    for (std::size_t k = 0; k < run_->points.size(); ++k) {
        const CurveScale scale = CurveScaleOf(run_->schema.viewPoints[run_->points[k]], scales_);
        readout_->SetValue(k, Shown(frame.ValueAt(at.y(), scale.lo, scale.hi)));
    }
}

}  // namespace mivo
