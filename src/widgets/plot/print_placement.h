// Where a picture goes on the printed sheet: its rectangle on the small sheet preview, the limits of
// the printable area, the gestures that move and size it, and its mapping to printer pixels.
#pragma once

#include "model/canvas.h"

namespace mivo {

// The rectangle in preview pixels; initially the upper half of a portrait sheet.
struct Placement {
    int left = 43;
    int top = 6;
    int right = 142;
    int bottom = 70;
};

inline bool operator==(const Placement& a, const Placement& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// `landscape` is a wide sheet. A picture that is not resizable has its natural size (in preview
// pixels) and can only be moved.
struct SheetLayout {
    bool landscape = false;
    bool resizable = true;
    int naturalWidth = 0;
    int naturalHeight = 0;
};

// The printable area's edges in the preview.
Placement PrintableArea(bool landscape);

// Holds the rectangle inside the printable area and at least 5 pixels each way (the far side moves);
// a fixed-size picture keeps its natural size.
Placement ApplyLimits(Placement p, const SheetLayout& layout);

// "На всю страницу": the whole printable area.
Placement FullPage(const SheetLayout& layout);
// "Пропорционально": the height follows the width in the proportions of a natural rectangle; a
// natural rectangle without width or height leaves the placement as it is.
Placement Proportional(Placement p, int naturalWidth, int naturalHeight, const SheetLayout& layout);

// The printer rectangle of a placement on a page `width` x `height` printer pixels.
Rect MapToPrinter(const Placement& p, bool landscape, int width, int height);

// What a press on the preview takes hold of.
enum class Grip { None, BottomRight, Bottom, Right, TopLeft, TopRight, BottomLeft, Top, Left, Move };

// Grips within 3 pixels (only when resizable), in this order: bottom-right, bottom, right, top-left,
// top-right, bottom-left, top, left; then strictly inside the rectangle, a move.
Grip HitTest(const Placement& p, int x, int y, bool resizable);

// Dragging `grip` to (x, y); a move keeps the press's offset from the top-left corner.
Placement DragGrip(Placement p, Grip grip, int x, int y, Point moveOffset, const SheetLayout& layout);

}  // namespace mivo
