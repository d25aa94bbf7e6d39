// The mapping between model time, values and the pixels of a plot rectangle.
#pragma once

#include "model/canvas.h"

namespace mivo {

// A double rounded to the nearest pixel (ties to even), held within a range no drawing leaves.
int ToPixel(double v);

// Time runs left to right over the whole width; values top to bottom with 10-pixel margins.
struct PlotFrame {
    Rect area;
    double start = 0.0;  // time at the left edge
    double end = 1.0;    // time at the right edge

    int XOf(double t) const;
    // The pixel row of `v` on a scale `lo` (bottom margin) .. `hi` (top margin).
    int YOf(double v, double lo, double hi) const;
    // The time and the value of a scale at a pixel of the plot.
    double TimeAt(int x) const;
    double ValueAt(int y, double lo, double hi) const;
};

}  // namespace mivo
