// The green body with its label.
#include "blocks/green_block_look.h"

#include "blocks/block_look.h"

namespace mivo {

// Draws the outline with a black pen and only then switches to the label's colour, so the text
// colour does not reach the outline.
void DrawGreenBlock(const Rect& cell, Canvas& canvas, std::string_view label, Point centre, int fontPixels,
                    Colour text) {
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(BodyFill(kBlockGreen));
    canvas.Rectangle(BodyRect(cell));
    canvas.SetPen(LabelColour(text, kBlockGreen), 1);
    DrawCentredLabel(canvas, centre, label, fontPixels);
}

}  // namespace mivo
