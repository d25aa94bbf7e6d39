// The colours the block families share, how black-and-white drawing changes them, and centred labels.
#pragma once

#include "model/canvas.h"

#include <string_view>

namespace mivo {

// Family fills: generators and linear links yellow, nonlinear blocks silver, pulse and special blocks
// green, mathematical functions purple, summators and the multiplier white.
inline constexpr Colour kBlockYellow = Rgb(255, 255, 0);
inline constexpr Colour kBlockSilver = Rgb(192, 192, 192);
inline constexpr Colour kBlockGreen = Rgb(0, 128, 0);
inline constexpr Colour kBlockPurple = Rgb(128, 0, 128);

// The fill of a block body as the current mode paints it: under `monochrome` yellow, silver and green
// become white and purple becomes black; other fills stay.
Colour BodyFill(Colour fill);

// The colour of a text on a body of `fill`: under `monochrome` texts on bodies that turn white become
// black; texts on purple (which turns black) and on other fills stay.
Colour LabelColour(Colour text, Colour fill);

// The fill of a summator's negative sector: green, black under `monochrome`.
Colour SectorFill();

// The body of a rectangular block inside its cell.
Rect BodyRect(const Rect& cell);

inline constexpr int kLabelPixels = 16;
// The widest label that stays inside a body with a pixel to spare on each side (the palette's bodies
// are the narrowest), and the size below which a label is not made smaller.
inline constexpr int kLabelRoom = 30;
inline constexpr int kSmallestLabelPixels = 7;

// Draws `text` in the current pen centred on `centre`: its width and height halved with integer division.
// The canvas reports widths only, so the height is the font's pixel size. A label wider than
// kLabelRoom is drawn in a smaller font, down to kSmallestLabelPixels.
void DrawCentredLabel(Canvas& canvas, Point centre, std::string_view text, int fontPixels = kLabelPixels);

}  // namespace mivo
