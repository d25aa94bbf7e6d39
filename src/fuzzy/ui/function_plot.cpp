// Drawing the membership plots of the fuzzy editor and its debugger.
#include "fuzzy/ui/function_plot.h"

#include "model/number_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace mivo {
namespace {

// Draws one variable's membership functions in an editing look and a debugger look, and reports
// mouse presses and drags to the owner. Both looks draw the shared frame first and then their
// curves, all through the mapping made here from the rectangle and the content's range. The widget
// only picks the look and passes its content on. That content points to the model and the shapes
// without owning them, so they must outlive any painting. Changing it through content() schedules
// no repaint.
PlotMapping MappingOf(const QRect& rect, const FunctionPlotContent& content) {
    return {rect.left(), rect.top(), rect.width(), rect.height(), content.from, content.to};
}

QPolygon Polyline(const PlotMapping& map, const Shape& points) {
    QPolygon line;
    for (const ShapePoint& p : points) line << QPoint(map.ScreenX(p.x), map.ScreenY(p.y));
    return line;
}

void ArrowHead(QPainter& painter, QPoint tip, int dx, int dy) {
    // Two strokes back from the tip, against the direction (dx, dy).
    painter.drawLine(tip, tip - QPoint(dx * 8 + dy * 4, dy * 8 + dx * 4));
    // For the direction (1, 0) the strokes end at 8 left and 4 above or below the tip; for (0, -1)
    // at 8 below and 4 to either side.
    painter.drawLine(tip, tip - QPoint(dx * 8 - dy * 4, dy * 8 - dx * 4));
}

// Grid lines at multiples of `step`, the μ axis at x = 0, the levels of μ and the x axis.
void DrawFrame(QPainter& painter, const QRect& rect, const FunctionPlotContent& content, double step, QColor grid,
               QColor labels, QColor axes) {
    const PlotMapping map = MappingOf(rect, content);
    QFont small = painter.font();
    small.setPixelSize(9);
    painter.setFont(small);
    const int bottom = map.ScreenY(0), top = map.ScreenY(1);
    // Rounding down can start one step before the range, which the check in the loop skips. From
    // -1.2 to 1.2 with step 0.5, k starts at -3, x = -1.5 is skipped, and lines appear from -1 to
    // 1.
    const double first = std::floor(content.from / step);
    // Each x comes from k * step and not from a running sum, so rounding errors do not add up. The
    // tolerance of a billionth of a step keeps a line that falls on the end of the range, and the
    // limit of 1000 bounds the loop when the step is tiny against the range.
    for (double k = first; k * step <= content.to + step * 1e-9 && k - first < 1000; ++k) {
        const double x = k * step;
        if (x < content.from - step * 1e-9) continue;
        const int px = map.ScreenX(x);
        painter.setPen(grid);
        painter.drawLine(px, top - 10, px, bottom);
        painter.setPen(labels);
        // A value this close to zero is labelled as plain 0, without a sign or a rounding residue.
        const QString text = QString::fromStdString(FormatNumber(std::fabs(x) < step * 1e-9 ? 0.0 : x));
        painter.drawText(QRect(px - 40, bottom + 2, 80, 14), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    for (const double mu : {1.0, 0.75, 0.5, 0.25}) {
        const int py = map.ScreenY(mu);
        painter.setPen(grid);
        painter.drawLine(rect.left() + 10, py, rect.right() - 10, py);
        painter.setPen(labels);
        painter.drawText(QRect(rect.left(), py - 12, 40, 12), Qt::AlignLeft | Qt::AlignBottom,
                         QString::fromStdString(FormatNumber(mu)));
    }
    painter.setPen(axes);
    painter.drawLine(rect.left() + 10, bottom, rect.right() - 5, bottom);
    ArrowHead(painter, QPoint(rect.right() - 5, bottom), 1, 0);
    // The vertical axis is left out when zero lies outside the range shown.
    if (content.from <= 0 && content.to >= 0) {
        const int px = map.ScreenX(0);
        painter.drawLine(px, bottom, px, rect.top() + 5);
        ArrowHead(painter, QPoint(px, rect.top() + 5), 0, -1);
        QFont symbol = painter.font();
        symbol.setPixelSize(13);
        painter.setFont(symbol);
        painter.drawText(px + 6, rect.top() + 16, QStringLiteral("μ"));
    }
    const FuzzyVariable* variable = VariableAt(*content.model, content.variable);
    // This font stays set on the painter after the return; DrawEditingPlot measures its pen widths
    // with it.
    QFont italic = painter.font();
    italic.setPixelSize(13);
    italic.setItalic(true);
    painter.setFont(italic);
    if (variable)
        painter.drawText(QRect(rect.right() - 160, bottom - 18, 150, 16), Qt::AlignRight | Qt::AlignBottom,
                         QString::fromStdString(variable->name));
}

}  // namespace

void DrawEditingPlot(QPainter& painter, const QRect& rect, const FunctionPlotContent& content) {
    const FuzzyModel& model = *content.model;
    const MembershipFunction* current =
        content.currentFunction >= 0 ? FunctionAt(model, static_cast<std::size_t>(content.currentFunction)) : nullptr;
    // Grey means that there is no current function or that it belongs to another variable.
    // Monochrome drawing is white in both cases.
    const bool own = current && current->variable == static_cast<std::int32_t>(content.variable);
    painter.fillRect(rect, own || content.monochrome ? QColor(Qt::white) : QColor(192, 192, 192));
    // Clip, fonts and pens change from here on; the matching restore gives the caller its painter
    // back as it was.
    painter.save();
    painter.setClipRect(rect);
    DrawFrame(painter, rect, content, DecadeStep(content.to - content.from), QColor(160, 160, 160), Qt::black,
              content.monochrome ? Qt::black : QColor(0, 128, 0));

    const PlotMapping map = MappingOf(rect, content);
    // Must follow DrawFrame, whose last font decides this width. With a digit 7 pixels wide, bold
    // gives pens of 7 and 4, and otherwise 4 and 1.
    const int digit = painter.fontMetrics().horizontalAdvance(QLatin1Char('1'));
    const int thick = content.bold ? digit : std::max(1, digit * 2 / 3);
    const int thin = content.bold ? std::max(1, digit * 2 / 3) : 1;
    QFont names = painter.font();
    names.setItalic(false);
    names.setPixelSize(11);
    painter.setFont(names);
    for (std::size_t i = 0; i < model.functions.size(); ++i) {
        const MembershipFunction& f = model.functions[i];
        if (f.variable != static_cast<std::int32_t>(content.variable)) continue;
        // Compared by address, so another function with the same name or points is not marked as
        // current.
        const bool isCurrent = &f == current;
        painter.setPen(
            QPen(isCurrent && !content.monochrome ? QColor(Qt::red) : QColor(Qt::black), isCurrent ? thick : thin));
        const QPolygon line = Polyline(map, f.points);
        painter.drawPolyline(line);
        if (isCurrent)
            for (const QPoint& p : line) painter.fillRect(p.x() - 4, p.y() - 4, 8, 8, Qt::black);
        if (!line.isEmpty()) {
            // The name sits above the middle point of the list, index 1 of three points or 2 of
            // four. An empty function has none and gets no label.
            const QPoint label = line[line.size() / 2];
            painter.setPen(Qt::black);
            painter.drawText(QRect(label.x() - 60, label.y() - 20, 120, 14), Qt::AlignHCenter | Qt::AlignBottom,
                             QString::fromStdString(f.name));
        }
    }
    painter.restore();
}

void DrawDebuggerPlot(QPainter& painter, const QRect& rect, const FunctionPlotContent& content) {
    const FuzzyModel& model = *content.model;
    painter.fillRect(rect, Qt::black);
    painter.save();
    painter.setClipRect(rect);
    painter.setPen(Qt::red);
    // drawRect paints one pixel past the rectangle's right and bottom, which the clip would cut
    // off without this adjustment.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    // Twice the editing step, so the debugger's grid has about half as many vertical lines.
    DrawFrame(painter, rect, content, 2 * DecadeStep(content.to - content.from), QColor(128, 128, 128),
              QColor(192, 192, 192), QColor(192, 192, 192));
    const PlotMapping map = MappingOf(rect, content);
    painter.setPen(QPen(QColor(0, 192, 0), 1));
    for (const MembershipFunction& f : model.functions)
        if (f.variable == static_cast<std::int32_t>(content.variable)) painter.drawPolyline(Polyline(map, f.points));
    // Drawn after the functions so that the thick yellow shapes lie over the green curves. The
    // line at the variable's value comes last and stays on top of both.
    if (content.accumulated) {
        painter.setPen(QPen(Qt::yellow, 3));
        for (const OutputAccumulator& a : *content.accumulated)
            if (a.variable == content.variable) painter.drawPolyline(Polyline(map, a.shape));
    }
    if (const FuzzyVariable* variable = VariableAt(model, content.variable)) {
        painter.setPen(Qt::white);
        const int px = map.ScreenX(variable->value);
        painter.drawLine(px, rect.top() + 2, px, rect.bottom() - 2);
    }
    painter.restore();
}

FunctionPlot::FunctionPlot(Look look, QWidget* parent) : QWidget(parent), look_(look) {
    setMouseTracking(true);
    // Qt no longer clears the background before painting, so the drawing has to cover the whole
    // widget; both plot functions begin by filling the rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Built from the same rectangle and content as the painting, so positions from the mouse signals
// can be converted on the scale the user sees.
PlotMapping FunctionPlot::Mapping() const { return MappingOf(rect(), content_); }

void FunctionPlot::paintEvent(QPaintEvent*) {
    if (!content_.model) return;
    QPainter painter(this);
    if (look_ == Look::Editing) {
        DrawEditingPlot(painter, rect(), content_);
    } else {
        DrawDebuggerPlot(painter, rect(), content_);
    }
}

void FunctionPlot::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = true;
    emit pressed(event->position().toPoint());
}

void FunctionPlot::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking also delivers moves without a button, so the flag limits the signal to a drag
    // begun in this plot.
    if (pressed_) emit dragged(event->position().toPoint());
}

void FunctionPlot::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button during a drag does not end it, and a release with no press before
    // it emits nothing.
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    emit released();
}

}  // namespace mivo
