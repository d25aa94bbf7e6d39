// The print sources of the fuzzy editor.
#include "fuzzy/ui/fuzzy_printing.h"

#include <QPainter>
#include <QRadioButton>

#include <algorithm>

namespace mivo {
namespace {

// Draws membership plots and rule text for printing and shows the print dialog over either source.
// PrintPicture serves two kinds of request: the Rect ones only write a natural size into rect, the
// others draw inside the rect they are given. For the rules, measuring and drawing both take their
// lines from Chosen, so the two agree on what is printed.
constexpr int kPlotWidth = 400, kPlotHeight = 150, kStripGap = 5;

}  // namespace

void FunctionsPrintSource::PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) {
    const int n = static_cast<int>(plots_.size());
    switch (request) {
    case PrintRequest::Visible:
        if (current_ >= 0 && current_ < n) DrawEditingPlot(painter, rect, plots_[static_cast<std::size_t>(current_)]);
        break;
    case PrintRequest::All:
        for (int i = 0; i < n; ++i) {
            // Multiplying before dividing spreads the rounding over the strips. With three plots
            // at the natural height of 465, the tops are 0, 155 and 310 and each strip is 150
            // high, which is kPlotHeight.
            const int top = rect.top() + rect.height() * i / std::max(n, 1);
            const int bottom = rect.top() + rect.height() * (i + 1) / std::max(n, 1) - kStripGap;
            DrawEditingPlot(painter, QRect(rect.left(), top, rect.width(), std::max(1, bottom - top)),
                            plots_[static_cast<std::size_t>(i)]);
        }
        break;
    case PrintRequest::VisibleRect: rect = QRect(0, 0, kPlotWidth, kPlotHeight); break;
    case PrintRequest::AllRect: rect = QRect(0, 0, kPlotWidth, std::max(1, n) * (kPlotHeight + kStripGap)); break;
    default: break;
    }
}

QStringList RulesPrintSource::Chosen(PrintRequest request) const {
    if (request == PrintRequest::Selection || request == PrintRequest::SelectionRect)
        return lines_.mid(first_, std::max(0, last_ - first_ + 1));
    return lines_;
}

void RulesPrintSource::PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) {
    const QStringList lines = Chosen(request);
    if (request == PrintRequest::AllRect || request == PrintRequest::SelectionRect) {
        // Starting at 1, like the minimum of one line below, keeps the rectangle from being empty
        // when there is no text.
        qsizetype longest = 1;
        for (const QString& line : lines) longest = std::max(longest, line.size());
        rect = QRect(0, 0, static_cast<int>(longest), 3 * static_cast<int>(std::max<qsizetype>(1, lines.size())));
        return;
    }
    if (request != PrintRequest::All && request != PrintRequest::Selection) return;
    // Two of a line's three units go to the glyphs: a height of 900 with 10 lines gives 900 / 30 *
    // 2 = 60 pixels. The inner max avoids dividing by zero without lines, the outer one keeps the
    // size valid when the division yields 0.
    QFont font(QStringLiteral("Sans Serif"));
    // Three units of the natural rectangle per line.
    font.setPixelSize(std::max(1, rect.height() / std::max<int>(1, 3 * static_cast<int>(lines.size())) * 2));
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    int y = rect.top();
    for (const QString& line : lines) {
        const int height = painter.fontMetrics().height();
        painter.drawText(QRect(rect.left(), y, rect.width(), height), Qt::AlignLeft | Qt::AlignTop, line);
        y += height;
    }
    painter.restore();
}

void OpenPrintDialog(PrintSource& source, const QString& title, const QString& visible, const QString& all,
                     bool allowSelection, QWidget* parent) {
    PrintOffer offer;
    offer.source = &source;
    offer.title = title;
    offer.allowSelection = allowSelection;
    TForm5 dialog(offer, parent);
    const QList<QRadioButton*> choices = dialog.findChildren<QRadioButton*>();
    // The choices are found by their caption, so these literals must match the texts TForm5 gives
    // its buttons; otherwise the captions stay as they were.
    for (QRadioButton* choice : choices) {
        if (choice->text() == QStringLiteral("Только видимую часть")) {
            choice->setText(visible);
            choice->setAccessibleName(visible);
            choice->setEnabled(!visible.isEmpty());
        } else if (choice->text() == QStringLiteral("Все")) {
            choice->setText(all);
            choice->setAccessibleName(all);
            if (visible.isEmpty()) choice->setChecked(true);
        }
    }
    dialog.exec();
}

}  // namespace mivo
