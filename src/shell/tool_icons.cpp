// Small line drawings of 24 x 24 pixels.
#include "shell/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace mivo {
namespace {

// Draws each tool picture with vector commands on a 24 by 24 unit square and collects the results
// into an icon. ToolIcon makes one pixmap for each size and mode, and Draw picks the shapes for
// the picture. Pens, brushes and fonts set for a picture are never reset, which works because each
// pixmap has its own painter.
const QColor kInk(30, 40, 90);
const QColor kAccent(200, 40, 40);

// The two directions are mirror images about x = 12: a point at x becomes 24 - x, so 5 turns into
// 19 and 20 into 4.
void Arrow(QPainter& p, bool forward) {
    QPainterPath path;
    if (forward) {
        path.moveTo(5, 16);
        path.cubicTo(5, 6, 16, 5, 19, 11);
    } else {
        path.moveTo(19, 16);
        path.cubicTo(19, 6, 8, 5, 5, 11);
    }
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    // The brush is set only after the curve is drawn; set earlier, it would fill the area under
    // the curve.
    p.setBrush(kInk);
    const QPointF tip = forward ? QPointF(20, 13) : QPointF(4, 13);
    const QPointF a = forward ? QPointF(20, 6.5) : QPointF(4, 6.5);
    const QPointF b = forward ? QPointF(14, 12) : QPointF(10, 12);
    p.drawPolygon(QPolygonF({tip, a, b}));
}

void Axes(QPainter& p) {
    p.setPen(QPen(Qt::gray, 1));
    p.drawLine(3, 20, 21, 20);
    p.drawLine(4, 3, 4, 21);
}

void Draw(QPainter& p, ToolPicture picture) {
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case ToolPicture::Undo: Arrow(p, false); break;
    case ToolPicture::Redo: Arrow(p, true); break;
    case ToolPicture::Cut:
        p.setPen(QPen(kInk, 1.8));
        p.drawLine(8, 3, 15, 15);
        p.drawLine(16, 3, 9, 15);
        p.drawEllipse(QPointF(7.5, 18), 3, 3);
        p.drawEllipse(QPointF(16.5, 18), 3, 3);
        break;
    case ToolPicture::Copy:
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(4, 3, 11, 13);
        // The white brush lets the front sheet cover the corner of the one behind it.
        p.drawRect(9, 8, 11, 13);
        break;
    case ToolPicture::Paste:
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(230, 200, 140));
        p.drawRoundedRect(4, 4, 15, 17, 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(8, 2, 7, 4);
        p.drawRect(10, 10, 11, 12);
        break;
    case ToolPicture::Delete:
        p.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(6, 6, 18, 18);
        p.drawLine(18, 6, 6, 18);
        break;
    case ToolPicture::Transient: {
        Axes(p);
        QPainterPath path;
        path.moveTo(4, 20);
        // A damped oscillation that starts at y = 20 on the axis and settles near y = 7. At x = 5
        // the bracket is about 1.19, so the curve overshoots to about y = 4.5; smaller y is higher
        // on the picture.
        for (int x = 0; x <= 16; ++x) path.lineTo(4 + x, 20 - 13 * (1 - std::exp(-x / 3.0) * std::cos(x / 1.6)));
        p.setPen(QPen(kAccent, 1.8));
        p.drawPath(path);
        break;
    }
    case ToolPicture::PhasePortrait: {
        QPainterPath path;
        for (int i = 0; i <= 60; ++i) {
            // The angle runs from 0 to 10 radians, about 1.6 turns, while the radius shrinks from
            // 9.5 to about 2.3, which gives an inward spiral.
            const double a = i / 6.0, r = 9.5 * std::exp(-a / 7);
            const QPointF point(12 + r * std::cos(a), 12 + r * std::sin(a));
            if (i == 0) path.moveTo(point);
            else path.lineTo(point);
        }
        p.setPen(QPen(kAccent, 1.6));
        p.drawPath(path);
        break;
    }
    case ToolPicture::Lafc:
        Axes(p);
        p.setPen(QPen(kAccent, 1.8));
        p.drawPolyline(QPolygonF({QPointF(4, 7), QPointF(11, 7), QPointF(21, 17)}));
        p.setPen(QPen(kInk, 1.4, Qt::DashLine));
        p.drawPolyline(QPolygonF({QPointF(4, 11), QPointF(12, 13), QPointF(21, 19)}));
        break;
    case ToolPicture::Hodograph: {
        p.setPen(QPen(Qt::gray, 1));
        p.drawLine(2, 12, 22, 12);
        p.drawLine(12, 2, 12, 22);
        QPainterPath path;
        path.moveTo(20, 12);
        path.cubicTo(20, 22, 6, 20, 5, 12);
        path.cubicTo(4, 8, 9, 8, 12, 12);
        p.setPen(QPen(kAccent, 1.8));
        p.drawPath(path);
        break;
    }
    case ToolPicture::TransferFunction: {
        QFont font = p.font();
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kInk);
        p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("W(s)"));
        break;
    }
    case ToolPicture::PopovLine:
        p.setPen(QPen(Qt::gray, 1));
        p.drawLine(2, 12, 22, 12);
        p.drawLine(12, 2, 12, 22);
        p.setPen(QPen(kInk, 1.6));
        p.drawLine(3, 21, 21, 3);
        p.setPen(QPen(kAccent, 1.8));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this
        // one starts at the top and sweeps 200 degrees over the left side.
        p.drawArc(QRectF(8, 6, 14, 14), 90 * 16, 200 * 16);
        break;
    }
}

}  // namespace

QIcon ToolIcon(ToolPicture picture) {
    QIcon icon;
    // The shapes are drawn anew at both sizes with a scale of 1 or 2, so the 48 pixel version is
    // not a stretched bitmap.
    for (const int size : {24, 48})
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.scale(size / 24.0, size / 24.0);
            // A disabled command fades clearly; the platform's own greying leaves dark ink dark.
            if (mode == QIcon::Disabled) painter.setOpacity(0.3);
            Draw(painter, picture);
            // Painting has to end before the pixmap is handed to the icon.
            painter.end();
            icon.addPixmap(pixmap, mode);
        }
    return icon;
}

}  // namespace mivo
