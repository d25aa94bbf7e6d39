// Breaking a text into lines that fit a width on a canvas, as comments are drawn in their cells.
#pragma once

#include "model/canvas.h"

#include <string>
#include <string_view>
#include <vector>

namespace mivo {

// The lines of UTF-8 `text` in the canvas's current font, each at most `width` pixels wide where
// possible: a line breaks after its last blank, comma, hyphen or point that fits, a word too long for
// a line breaks between characters, a line holds at least one character, and the blanks a line
// broke at do not begin the next.
std::vector<std::string> WrapText(std::string_view text, int width, Canvas& canvas);

}  // namespace mivo
