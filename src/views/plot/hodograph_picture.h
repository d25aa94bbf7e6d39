// The picture of a hodograph on a canvas: the complex plane with its grid and axes, the point -1, the
// describing-function curve, the hodograph with arrowheads, and the Popov point and line.
#pragma once

#include "analysis/hodograph.h"
#include "analysis/hodograph_scale.h"
#include "model/canvas.h"

#include <optional>
#include <span>

namespace mivo {

struct HodographScene {
    Rect area;
    PlotBox box;                            // the visible part of the plane
    std::span<const CurvePoint> hodograph;  // drawn when `showHodograph`
    bool showHodograph = true;
    std::span<const CurvePoint> curve;  // red; a frequency-pulse modulator's table as red squares
    bool curveAsSquares = false;
    std::optional<double> popovPoint;  // -1/K
    std::optional<double> popovAngle;  // the direction of the line through it, when found
    bool bold = false;
};

// The plane point at a pixel of the scene and back; pixels are held within +-10000.
struct PlaneMap {
    Rect area;
    PlotBox box;
    Point PixelOf(double re, double im) const;
    double ReAt(int x) const;
    double ImAt(int y) const;
};

void DrawHodographPicture(Canvas& canvas, const HodographScene& scene);

}  // namespace mivo
