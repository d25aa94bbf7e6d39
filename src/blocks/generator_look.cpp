// The generator body and its label.
#include "blocks/generator_look.h"

#include "blocks/block_look.h"

namespace mivo {

// Fills and outlines the ellipse before anything is written on it, then sets the label's pen, so
// the body has to be drawn ahead of the text.
void DrawGeneratorBody(const Rect& cell, Canvas& canvas) {
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(BodyFill(kBlockYellow));
    canvas.Ellipse(cell);
    canvas.SetPen(LabelColour(kBlack, kBlockYellow), 1);
}

void DrawLabelledGenerator(const Rect& cell, Canvas& canvas, std::string_view label, int fontPixels) {
    DrawGeneratorBody(cell, canvas);
    DrawCentredLabel(canvas, cell.Centre(), label, fontPixels);
}

}  // namespace mivo
