// The placement of a printed picture on its sheet.
#include "widgets/plot/print_placement.h"

#include <algorithm>
#include <cstdlib>

namespace mivo {

namespace {
// Places a picture's rectangle on a small sheet preview and scales it to printer pixels. HitTest
// tells what a press takes hold of, DragGrip moves that part, and ApplyLimits brings the result
// back to the printable area. Placements are passed and returned by value, so nothing is kept
// between calls. Coordinates stay in preview pixels until MapToPrinter converts them.
constexpr int kSmallest = 5;
constexpr int kGripTolerance = 3;

bool Near(int x, int y, int gx, int gy) {
    return std::abs(x - gx) <= kGripTolerance && std::abs(y - gy) <= kGripTolerance;
}
}  // namespace

Placement PrintableArea(bool landscape) { return landscape ? Placement{7, 33, 168, 127} : Placement{43, 6, 142, 146}; }

Placement ApplyLimits(Placement p, const SheetLayout& layout) {
    const Placement area = PrintableArea(layout.landscape);
    if (!layout.resizable) {
        const int width = std::max(0, layout.naturalWidth), height = std::max(0, layout.naturalHeight);
        // The max is applied last, so a picture wider than the area starts at the near edge and
        // runs past the far one. std::clamp would be undefined there, because its bounds would
        // cross.
        p.left = std::max(area.left, std::min(p.left, area.right - width));
        p.top = std::max(area.top, std::min(p.top, area.bottom - height));
        p.right = p.left + width;
        p.bottom = p.top + height;
        return p;
    }
    // The near sides stay far enough from the far edges for the smallest rectangle to fit.
    p.left = std::clamp(p.left, area.left, area.right - kSmallest);
    p.top = std::clamp(p.top, area.top, area.bottom - kSmallest);
    p.right = std::min(p.right, area.right);
    p.bottom = std::min(p.bottom, area.bottom);
    // The minimum size comes after the cut at the far edge. A right side dragged past the left one
    // ends 5 pixels beyond it, still inside the area because left stops 5 short of the edge.
    p.right = std::max(p.right, p.left + kSmallest);
    p.bottom = std::max(p.bottom, p.top + kSmallest);
    return p;
}

Placement FullPage(const SheetLayout& layout) { return ApplyLimits({0, 0, 1000, 1000}, layout); }

Placement Proportional(Placement p, int naturalWidth, int naturalHeight, const SheetLayout& layout) {
    if (naturalWidth <= 0 || naturalHeight <= 0) return ApplyLimits(p, layout);
    // The product is formed in long long so that large natural sizes do not overflow. A width of
    // 99 for a 200 x 100 picture gives a height of 49, the fraction dropped.
    p.bottom = p.top + static_cast<int>(static_cast<long long>(p.right - p.left) * naturalHeight / naturalWidth);
    return ApplyLimits(p, layout);
}

Rect MapToPrinter(const Placement& p, bool landscape, int width, int height) {
    const Placement area = PrintableArea(landscape);
    const long long w = area.right - area.left, h = area.bottom - area.top;
    // Coordinates count from the printable area's corner: on a portrait page 990 printer pixels
    // wide, 43 maps to 0 and 142 to 990.
    const auto x = [&](int v) { return static_cast<int>((v - area.left) * static_cast<long long>(width) / w); };
    const auto y = [&](int v) { return static_cast<int>((v - area.top) * static_cast<long long>(height) / h); };
    return {x(p.left), y(p.top), x(p.right), y(p.bottom)};
}

Grip HitTest(const Placement& p, int x, int y, bool resizable) {
    if (resizable) {
        const int midX = (p.left + p.right) / 2, midY = (p.top + p.bottom) / 2;
        // The grips of a small rectangle overlap, so the order decides; with bottom-right first,
        // the smallest one can still be pulled larger.
        if (Near(x, y, p.right, p.bottom)) return Grip::BottomRight;
        if (Near(x, y, midX, p.bottom)) return Grip::Bottom;
        if (Near(x, y, p.right, midY)) return Grip::Right;
        if (Near(x, y, p.left, p.top)) return Grip::TopLeft;
        if (Near(x, y, p.right, p.top)) return Grip::TopRight;
        if (Near(x, y, p.left, p.bottom)) return Grip::BottomLeft;
        if (Near(x, y, midX, p.top)) return Grip::Top;
        if (Near(x, y, p.left, midY)) return Grip::Left;
    }
    if (x > p.left && x < p.right && y > p.top && y < p.bottom) return Grip::Move;
    return Grip::None;
}

Placement DragGrip(Placement p, Grip grip, int x, int y, Point moveOffset, const SheetLayout& layout) {
    switch (grip) {
    case Grip::BottomRight: p.right = x, p.bottom = y; break;
    case Grip::Bottom: p.bottom = y; break;
    case Grip::Right: p.right = x; break;
    case Grip::TopLeft: p.left = x, p.top = y; break;
    case Grip::TopRight: p.right = x, p.top = y; break;
    case Grip::BottomLeft: p.left = x, p.bottom = y; break;
    case Grip::Top: p.top = y; break;
    case Grip::Left: p.left = x; break;
    case Grip::Move: {
        const int width = p.right - p.left, height = p.bottom - p.top;
        p.left = x - moveOffset.x;
        p.top = y - moveOffset.y;
        const Placement area = PrintableArea(layout.landscape);
        // A move keeps the size: it stops at the edges instead of squeezing the rectangle.
        p.left = std::clamp(p.left, area.left, std::max(area.left, area.right - width));
        p.top = std::clamp(p.top, area.top, std::max(area.top, area.bottom - height));
        p.right = p.left + width;
        p.bottom = p.top + height;
        break;
    }
    // Without a grip the placement is returned untouched, the limits not applied.
    case Grip::None: return p;
    }
    return ApplyLimits(p, layout);
}

}  // namespace mivo
