// The linear links' shared look, transfer construction and step bounds.
#include "blocks/linear_link_support.h"

#include "blocks/block_look.h"
#include "model/error_state.h"

#include <cmath>

namespace mivo {
namespace {

// Gives the linear links one body to draw on, one way to build a transfer function and one
// parameter test. Both drawing functions paint the body first and then use the pen it leaves for
// the bar and the text.
void DrawLinkBody(const Rect& cell, Canvas& canvas) {
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(BodyFill(kBlockYellow));
    canvas.Rectangle(BodyRect(cell));
    canvas.SetPen(LabelColour(kBlack, kBlockYellow), 1);
}

}  // namespace

void DrawLinkLabel(const Rect& cell, Canvas& canvas, std::string_view label) {
    DrawLinkBody(cell, canvas);
    DrawCentredLabel(canvas, cell.Centre(), label);
}

void DrawLinkFraction(const Rect& cell, Canvas& canvas, std::string_view upper, std::string_view lower) {
    constexpr int kTextInset = 8;
    constexpr int kBarInset = 5;
    constexpr int kFractionPixels = 12;
    DrawLinkBody(cell, canvas);
    const Point centre = cell.Centre();
    canvas.Line({cell.left + kBarInset, centre.y}, {cell.right - kBarInset, centre.y});
    // With the cell's top at 0 and its centre at 20, the two texts are centred on 8 and 28, either
    // side of the bar.
    DrawCentredLabel(canvas, {centre.x, cell.top + kTextInset}, upper, kFractionPixels);
    DrawCentredLabel(canvas, {centre.x, centre.y + kTextInset}, lower, kFractionPixels);
}

RationalFunction LinkTransfer(std::initializer_list<Real> numerator, std::initializer_list<Real> denominator) {
    // Built as a named value because it is also the result when normalising yields nothing.
    RationalFunction raw{{numerator}, {denominator}};
    if (auto normalised = NormaliseFraction(raw)) return *normalised;
    return raw;
}

bool CheckLagParameters(double timeConstant, double gain) {
    // Written as a positive test so that NaN fails it as well.
    if (timeConstant >= 1e-9 && std::fabs(gain) >= 1e-9) return true;
    // Aperiodic::Check skips its wiring test on false, which leaves this error code in place.
    errorCode = kErrorTimeConstant;
    return false;
}

}  // namespace mivo
