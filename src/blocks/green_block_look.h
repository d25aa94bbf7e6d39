// The look that the pulse modulators and the intelligent blocks share: a green body with a light label.
#pragma once

#include "model/canvas.h"

#include <string_view>

namespace mivo {

// A green rectangle with a black outline and `label` centred on `centre` in `text` (white body and black
// label under `monochrome`).
void DrawGreenBlock(const Rect& cell, Canvas& canvas, std::string_view label, Point centre, int fontPixels,
                    Colour text = kWhite);

}  // namespace mivo
