// The drawing surface that parts and plots paint on; the windows adapt it to their painter.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace mivo {

// A colour as 0x00BBGGRR, the layout the project files use.
using Colour = std::uint32_t;

constexpr Colour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<Colour>(r) | static_cast<Colour>(g) << 8 | static_cast<Colour>(b) << 16;
}

inline constexpr Colour kBlack = Rgb(0, 0, 0);
inline constexpr Colour kWhite = Rgb(255, 255, 255);
inline constexpr Colour kGrey = Rgb(128, 128, 128);

// While set (black-and-white copies and prints), coloured fills are drawn white and coloured lines black.
inline bool monochrome = false;

inline Colour LineColour(Colour c) { return monochrome ? kBlack : c; }
inline Colour FillColour(Colour c) { return monochrome && c != kBlack ? kWhite : c; }

struct Point {
    int x = 0;
    int y = 0;
};

// Half-open on the right and bottom, as pixel rectangles usually are.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    Point Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

// Every part draws itself inside a cell of this many pixels square.
inline constexpr int kCellPixels = 40;

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void SetPen(Colour colour, int width) = 0;
    // Fills of polygons, ellipses and rectangles; NoBrush leaves them hollow.
    virtual void SetBrush(Colour colour) = 0;
    virtual void NoBrush() = 0;
    virtual void SetFont(int pixelSize, bool bold) = 0;

    virtual void Line(Point from, Point to) = 0;
    virtual void Polyline(std::span<const Point> points) = 0;
    virtual void Polygon(std::span<const Point> points) = 0;
    virtual void Rectangle(const Rect& r) = 0;
    virtual void Ellipse(const Rect& r) = 0;
    // `text` is UTF-8; `origin` is its top-left corner.
    virtual void Text(Point origin, std::string_view text) = 0;
    virtual int TextWidth(std::string_view text) = 0;
};

}  // namespace mivo
