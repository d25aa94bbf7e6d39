// Painting the readout panels: "Время:" 80 pixels wide, then 90 pixels per point, each text in a font
// that fits its panel.
#include "widgets/readout_bar.h"

#include "widgets/qt_canvas.h"

#include <QFontMetrics>
#include <QPainter>

namespace mivo {

namespace {
// Keeps the time and the point panels and repaints the bar from them. The setters only store their
// value and ask for an update, so several changes before the next paint cost one repaint;
// paintEvent then lays the panels out from left to right and fits each text to its panel.
// SetPanels comes before SetValue, which finds a panel by its index.
constexpr int kTimeWidth = 80;
constexpr int kPointWidth = 90;
constexpr int kSwatch = 8;
}  // namespace

ReadoutBar::ReadoutBar(QWidget* parent) : QWidget(parent) { setFixedHeight(20); }

void ReadoutBar::SetPanels(std::vector<Panel> panels) {
    panels_ = std::move(panels);
    // Only half the point panels' width is demanded: four panels ask for 80 + 90 * 4 / 2 = 260
    // pixels but are drawn across 440, so a narrow bar cuts off the last ones.
    setMinimumWidth(kTimeWidth + kPointWidth * static_cast<int>(panels_.size()) / 2);
    update();
}

void ReadoutBar::SetTime(const QString& time) {
    time_ = time;
    update();
}

void ReadoutBar::SetValue(std::size_t panel, const QString& value) {
    if (panel >= panels_.size()) return;
    panels_[panel].value = value;
    update();
}

QString ReadoutBar::PanelText(const Panel& panel) {
    return QStringLiteral("     ") + QChar(panel.letter) + QStringLiteral(":") + panel.value;
}

void ReadoutBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const int textTop = 0, textHeight = height();
    auto frame = [&](int left, int width) {
        painter.setPen(palette().mid().color());
        // The outline covers width - 2 pixels, which leaves a gap of two before the next panel.
        painter.drawRect(left, 1, width - 3, height() - 3);
    };
    const auto text = [&](const QRect& room, const QString& shown) {
        painter.setPen(palette().windowText().color());
        painter.setFont(FittedFont(font(), shown, room.width()));
        painter.drawText(room, Qt::AlignVCenter, shown);
    };
    frame(0, kTimeWidth);
    text(QRect(4, textTop, kTimeWidth - 6, textHeight), QStringLiteral("Время:") + time_);
    for (std::size_t k = 0; k < panels_.size(); ++k) {
        const int left = kTimeWidth + kPointWidth * static_cast<int>(k);
        frame(left, kPointWidth);
        // The 84 is kTimeWidth + 4, the left edge of the panel's text, so the swatch lies on the
        // blanks that PanelText puts first.
        painter.fillRect(84 + kPointWidth * static_cast<int>(k), 6, kSwatch, kSwatch, ToQColor(panels_[k].colour));
        text(QRect(left + 4, textTop, kPointWidth - 6, textHeight), PanelText(panels_[k]));
    }
}

QFont ReadoutBar::FittedFont(const QFont& font, const QString& text, int width) {
    // Narrower letters first, then smaller ones down to two thirds of the size (a font sized in pixels
    // only narrower).
    QFont fitted = font;
    int stretch = QFont::Unstretched;
    // pointSizeF is -1 for a font sized in pixels; smallest is then negative and the size step
    // below is skipped.
    const qreal smallest = font.pointSizeF() * 2 / 3;
    // The stretch falls from 100 by 5 a round to 60, the first step below ExtraCondensed (62);
    // after that a 9 point font shrinks by halves to 6. The loop then gives up, so a very long
    // text can still be too wide.
    while (QFontMetrics(fitted).horizontalAdvance(text) > width) {
        if (stretch > QFont::ExtraCondensed) {
            stretch -= 5;
            fitted.setStretch(stretch);
        } else if (smallest > 0 && fitted.pointSizeF() - 0.5 >= smallest) {
            fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
        } else {
            break;
        }
    }
    return fitted;
}

}  // namespace mivo
