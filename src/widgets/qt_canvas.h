// The drawing surface of the parts on a QPainter.
#pragma once

#include "model/canvas.h"

#include <QColor>

// Lets code written against Canvas draw through a QPainter. The painter is borrowed, so it must
// outlive the canvas, and the pen, brush and font set here stay on it afterwards.
class QPainter;

namespace mivo {

QColor ToQColor(Colour colour);

class QtCanvas : public Canvas {
public:
    // Replaces the painter's pen and brush at once; its font is kept.
    explicit QtCanvas(QPainter& painter);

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

private:
    QPainter& painter_;
};

}  // namespace mivo
