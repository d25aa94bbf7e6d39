// Canvas calls as QPainter calls. Rectangles are half-open like the parts' cell rectangles, so a
// stroked shape is drawn one pixel smaller to stay inside its rectangle.
#include "widgets/qt_canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QString>

namespace mivo {
namespace {

// Forwards each drawing call to the QPainter it was built on, converting points, rectangles,
// colours and UTF-8 text to Qt's types on the way. The painter holds all the drawing state: a pen,
// brush or font stays in force for the calls that follow, so text is measured in the font it will
// be drawn in.
QPolygon ToPolygon(std::span<const Point> points) {
    QPolygon polygon;
    for (const Point& p : points) polygon << QPoint(p.x, p.y);
    return polygon;
}

// Qt's one-pixel outline reaches one pixel past the given width, so a Rect from 10 to 20 is passed
// with width 9 and covers pixels 10 to 19.
QRect ShapeRect(const Rect& r) { return QRect(r.left, r.top, r.Width() - 1, r.Height() - 1); }

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Red is in the lowest byte: 0x0000FF gives red and 0xFF0000 blue.
QColor ToQColor(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter) {
    painter_.setPen(QPen(Qt::black, 1));
    painter_.setBrush(Qt::white);
}

void QtCanvas::SetPen(Colour colour, int width) {
    QPen pen(ToQColor(colour), width);
    // Qt's default square cap would lengthen a wide line by half its width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
}

void QtCanvas::SetBrush(Colour colour) { painter_.setBrush(ToQColor(colour)); }
void QtCanvas::NoBrush() { painter_.setBrush(Qt::NoBrush); }

void QtCanvas::SetFont(int pixelSize, bool bold) {
    QFont font = painter_.font();
    // Qt accepts only sizes above zero, so zero and negative sizes become 10.
    font.setPixelSize(pixelSize > 0 ? pixelSize : 10);
    font.setBold(bold);
    painter_.setFont(font);
}

void QtCanvas::Line(Point from, Point to) { painter_.drawLine(from.x, from.y, to.x, to.y); }
void QtCanvas::Polyline(std::span<const Point> points) { painter_.drawPolyline(ToPolygon(points)); }
void QtCanvas::Polygon(std::span<const Point> points) { painter_.drawPolygon(ToPolygon(points)); }
void QtCanvas::Rectangle(const Rect& r) { painter_.drawRect(ShapeRect(r)); }
void QtCanvas::Ellipse(const Rect& r) { painter_.drawEllipse(ShapeRect(r)); }

void QtCanvas::Text(Point origin, std::string_view text) {
    const QFontMetrics metrics(painter_.font());
    // drawText places the baseline, while origin is the top of the text, hence the ascent.
    painter_.drawText(origin.x, origin.y + metrics.ascent(), ToQString(text));
}

int QtCanvas::TextWidth(std::string_view text) {
    return QFontMetrics(painter_.font()).horizontalAdvance(ToQString(text));
}

}  // namespace mivo
