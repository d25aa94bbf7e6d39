// The body that every signal generator shares: a yellow ellipse filling the cell, white in black and white.
#pragma once

#include "model/canvas.h"

#include <string_view>

namespace mivo {

// Leaves a black pen of width 1 in force for what the generator draws on top.
void DrawGeneratorBody(const Rect& cell, Canvas& canvas);

// The body with `label` centred on it.
void DrawLabelledGenerator(const Rect& cell, Canvas& canvas, std::string_view label, int fontPixels);

}  // namespace mivo
