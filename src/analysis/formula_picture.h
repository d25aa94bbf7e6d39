// RenderFormula: the one-line W(s) text typeset as a two-level fraction on a canvas.
#pragma once

#include <string_view>

namespace mivo {

class Canvas;

// Pixel sizes of the formula's fonts at scale 1: the text, the bold "W", the point letters and the
// powers.
inline constexpr int kFormulaTextPixels = 13;
inline constexpr int kFormulaWPixels = 16;
inline constexpr int kFormulaSubscriptPixels = 9;
inline constexpr int kFormulaPowerPixels = 11;

// Draws `text` ("WAB(s)=(...)/(...)") from `x` with the left-hand side's top at `y`: the numerator
// raised by h/2 + 3k, the denominator below it by h + 7k and a bar between them, "*" as a middle dot,
// "s" bold, "^n" and the exponents of numbers as powers, the point letters after "W" as a subscript;
// h is the height of the text font and k the scale. Without `draw` the canvas only measures. Returns
// the width from `x` to the end of the longer of numerator and denominator.
int RenderFormula(Canvas& canvas, bool draw, int x, std::string_view text, int y, double k = 1.0);

}  // namespace mivo
