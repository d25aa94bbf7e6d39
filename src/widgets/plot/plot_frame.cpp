// The mapping between model time, values and pixels.
#include "widgets/plot/plot_frame.h"

#include <algorithm>
#include <cmath>

namespace mivo {

namespace {
// Far outside any screen or page, yet safe to add and subtract.
constexpr double kPixelLimit = 1e7;
}  // namespace

int ToPixel(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(v, -kPixelLimit, kPixelLimit)));
}

int PlotFrame::XOf(double t) const {
    const double span = end - start;
    if (!(span > 0)) return area.left;
    return area.left + ToPixel((t - start) * area.Width() / span);
}

int PlotFrame::YOf(double v, double lo, double hi) const {
    const double span = hi - lo;
    if (!(span > 0)) return area.top + 10;
    return ToPixel((hi - v) * (area.Height() - 20) / span) + area.top + 10;
}

double PlotFrame::TimeAt(int x) const {
    if (area.Width() <= 0) return start;
    return start + (end - start) * (x - area.left) / area.Width();
}

double PlotFrame::ValueAt(int y, double lo, double hi) const {
    const int height = area.Height() - 20;
    if (height <= 0) return hi;
    return hi - (hi - lo) * (y - area.top - 10) / height;
}

}  // namespace mivo
