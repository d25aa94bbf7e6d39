// Piecewise-linear output shapes: scaling, clipping, the exact upper envelope of two shapes, centroid.
#pragma once

#include "fuzzy/fuzzy_model.h"

namespace mivo {

// MAX_DOT: every ordinate multiplied by h.
Shape ScaleShape(const Shape& f, double h);
// MAX_MIN: min(f, h), with corners where f crosses the level h.
Shape ClipShape(const Shape& f, double h);
// `accumulated` := max(accumulated, shape), exactly: corners at both inputs' abscissas and at every
// crossing. The result is always ordered left to right.
void UniteShape(Shape& accumulated, const Shape& shape);
// The abscissa of the centre of the area under the shape; the leftmost abscissa when the shape
// encloses no area (all ordinates zero), 0 for an empty shape. Never divides by a zero area.
double Centroid(const Shape& shape);

}  // namespace mivo
