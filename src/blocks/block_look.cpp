// Black-and-white rules for block fills and texts, and label placement.
#include "blocks/block_look.h"

namespace mivo {
namespace {

bool TurnsWhite(Colour fill) { return fill == kBlockYellow || fill == kBlockSilver || fill == kBlockGreen; }

}  // namespace

Colour BodyFill(Colour fill) {
    if (!monochrome) return fill;
    if (TurnsWhite(fill)) return kWhite;
    if (fill == kBlockPurple) return kBlack;
    return fill;
}

Colour LabelColour(Colour text, Colour fill) { return monochrome && TurnsWhite(fill) ? kBlack : text; }

Colour SectorFill() { return monochrome ? kBlack : kBlockGreen; }

Rect BodyRect(const Rect& cell) { return {cell.left + 3, cell.top + 3, cell.right - 3, cell.bottom - 3}; }

void DrawCentredLabel(Canvas& canvas, Point centre, std::string_view text, int fontPixels) {
    // The screen's fonts are wider than the ones the sizes were chosen for: a label that would overflow
    // the body is drawn smaller instead.
    canvas.SetFont(fontPixels, true);
    int width = canvas.TextWidth(text);
    while (width > kLabelRoom && fontPixels > kSmallestLabelPixels) {
        canvas.SetFont(--fontPixels, true);
        width = canvas.TextWidth(text);
    }
    canvas.Text({centre.x - width / 2, centre.y - fontPixels / 2}, text);
}

}  // namespace mivo
