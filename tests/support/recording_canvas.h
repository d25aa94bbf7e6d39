// A canvas that writes every drawing call down as a line of text, for tests of drawing code.
#pragma once

#include "model/canvas.h"

#include <string>
#include <vector>

namespace mivo::testing {

class RecordingCanvas : public Canvas {
public:
    std::vector<std::string> calls;

    void SetPen(Colour colour, int width) override;
    void SetBrush(Colour colour) override;
    void NoBrush() override;
    void SetFont(int pixelSize, bool bold) override;
    void Line(Point from, Point to) override;
    void Polyline(std::span<const Point> points) override;
    void Polygon(std::span<const Point> points) override;
    void Rectangle(const Rect& r) override;
    void Ellipse(const Rect& r) override;
    void Text(Point origin, std::string_view text) override;
    int TextWidth(std::string_view text) override;

    // How many recorded calls begin with `prefix`.
    int Count(std::string_view prefix) const;
};

}  // namespace mivo::testing
