// The zoom bar's ends, its mouse gestures and its mapping to the visible ranges.
#include "widgets/plot/zoom_bar_model.h"

#include "widgets/plot/plot_frame.h"

#include <algorithm>
#include <cstdlib>

namespace mivo {

namespace {
// Keeps the two ends of a zoom bar on a 0..1000 scale and converts them to and from visible
// ranges. Press picks what is held and Drag moves it until Release, both turning pixels into scale
// values through ValueAt. The range functions keep no state.
constexpr int kGripPixels = 15;

int Clamp(int v) { return std::clamp(v, 0, kZoomScale); }

// ToPixel limits the double before it becomes an int and turns NaN into 0, so a far-off range
// cannot overflow the conversion.
int BarValue(double v) { return Clamp(ToPixel(v)); }
}  // namespace

void ZoomBarModel::Set(int low, int high) {
    low_ = Clamp(std::min(low, high));
    high_ = Clamp(std::max(low, high));
}

// Below 200 pixels the integer division gives 0 and the max raises it to 1; 400 pixels give 2.
int ZoomBarModel::MinimumGap(int length) { return std::max(1, length * 5 / kZoomScale); }

int ZoomBarModel::ValueAt(int pos, int length) {
    if (length <= 0) return 0;
    return Clamp(ToPixel(static_cast<double>(pos) * kZoomScale / length));
}

bool ZoomBarModel::Press(int pos, int length) {
    if (length <= 0) return false;
    const int lowPx = low_ * length / kZoomScale;
    const int highPx = high_ * length / kZoomScale;
    const int before = low_, after = high_;
    const int lowDistance = std::abs(pos - lowPx), highDistance = std::abs(pos - highPx);
    if (lowDistance <= kGripPixels || highDistance <= kGripPixels) {
        // On a tie the side of the press decides: when both ends coincide, a press left of them
        // takes the low end, otherwise the high one, so they can be pulled apart.
        drag_ =
            lowDistance < highDistance || (lowDistance == highDistance && pos < lowPx) ? DragKind::Low : DragKind::High;
    } else if (pos < lowPx) {
        low_ = 0;
    } else if (pos > highPx) {
        high_ = kZoomScale;
    } else {
        drag_ = DragKind::Whole;
        grabOffset_ = ValueAt(pos, length) - low_;
    }
    return before != low_ || after != high_;
}

bool ZoomBarModel::Drag(int pos, int length) {
    if (drag_ == DragKind::None || length <= 0) return false;
    const int gap = MinimumGap(length);
    const int value = ValueAt(pos, length);
    const int before = low_, after = high_;
    switch (drag_) {
    case DragKind::Low: low_ = std::clamp(value, 0, high_ - gap); break;
    case DragKind::High: high_ = std::clamp(value, low_ + gap, kZoomScale); break;
    case DragKind::Whole: {
        const int width = high_ - low_;
        // The limit keeps the width: 200..500 grabbed at 300 and dragged to 900 would start at
        // 800, but stops at 700..1000.
        low_ = std::clamp(value - grabOffset_, 0, kZoomScale - width);
        high_ = low_ + width;
        break;
    }
    case DragKind::None: break;
    }
    return before != low_ || after != high_;
}

VisibleRange TimeRangeOf(int low, int high, double fullLow, double fullHigh) {
    const double span = fullHigh - fullLow;
    return {fullLow + span * low * 0.001, fullLow + span * high * 0.001};
}

VisibleRange ValueRangeOf(int low, int high, double fullLow, double fullHigh) {
    const double span = fullHigh - fullLow;
    // The bar's high end sets the lower value: ends 0 and 250 over [-5, 5] show 2.5..5.
    return {fullHigh - span * high * 0.001, fullHigh - span * low * 0.001};
}

BarEnds BarOfTimeRange(double from, double to, double fullLow, double fullHigh) {
    const double span = fullHigh - fullLow;
    if (!(span > 0)) return {0, kZoomScale};
    return {BarValue((from - fullLow) * kZoomScale / span), BarValue((to - fullLow) * kZoomScale / span)};
}

BarEnds BarOfValueRange(double from, double to, double fullLow, double fullHigh) {
    const double span = fullHigh - fullLow;
    if (!(span > 0)) return {0, kZoomScale};
    return {BarValue((fullHigh - to) * kZoomScale / span), BarValue((fullHigh - from) * kZoomScale / span)};
}

}  // namespace mivo
