// What the linear links share: their yellow body with a label or a fraction, W(s) from coefficient
// lists, and the time-constant test of the first-order links.
#pragma once

#include "analysis/rational_function.h"
#include "model/canvas.h"

#include <initializer_list>
#include <string_view>

namespace mivo {

// A yellow rectangle with one label in its centre.
void DrawLinkLabel(const Rect& cell, Canvas& canvas, std::string_view label);
// A yellow rectangle with `upper` over a fraction bar and `lower` below it.
void DrawLinkFraction(const Rect& cell, Canvas& canvas, std::string_view upper, std::string_view lower);

// numerator / denominator, coefficients from s^0 upwards, normalised. Parameters that are not finite
// cannot be normalised; the raw fraction is returned, so that the analysis meets them as a math fault.
RationalFunction LinkTransfer(std::initializer_list<Real> numerator, std::initializer_list<Real> denominator);

// The test of the real differentiator and the aperiodic link: T and abs(K) at least 1e-9, else error 4.
bool CheckLagParameters(double timeConstant, double gain);

}  // namespace mivo
