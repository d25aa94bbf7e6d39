// The fan of blue lines, the name in large italics and the makers' notice.
#include "setup/setup_background.h"

#include <QEvent>
#include <QFont>
#include <QPainter>

namespace mivo::setup {

// Paints the backdrop and hands focus back to the wizard. A click or an activation of this window
// ends in RaiseWizard, so the full-screen window does not stay above the dialog.
TSetupBackground::TSetupBackground() {
    setWindowFlags(Qt::FramelessWindowHint);
    setAccessibleName(QStringLiteral("Mivo 3.1"));
}

void TSetupBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    // Both loops divide by h, so it is at least 1.
    const int h = std::max(1, height());
    for (int a = 0; a <= h; ++a) {
        painter.setPen(QColor(0, 0, a * 255 / h));
        painter.drawLine(0, h - a, w, h);
    }
    // Continues from the corner where the first fan ended, at pure blue. Green is capped because a
    // screen twice as wide as high reaches 256.
    for (int a = 0; a <= w; ++a) {
        painter.setPen(QColor(0, std::min(255, a * 128 / h), 255));
        painter.drawLine(a, 0, w, h);
    }
    QFont title(QStringLiteral("Times New Roman"));
    title.setPixelSize(std::max(24, h / 10));
    title.setBold(true);
    title.setItalic(true);
    painter.setFont(title);
    const QString name = QStringLiteral("Mivo 3.1");
    painter.setPen(QColor(0, 0, 64));
    painter.drawText(QPoint(h / 20 + 3, h / 8 + 4), name);
    painter.setPen(Qt::cyan);
    painter.drawText(QPoint(h / 20, h / 8), name);
    QFont notice = font();
    notice.setPixelSize(14);
    painter.setFont(notice);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(h / 20, h / 8 + 28), QStringLiteral("© Разработчики Mivo"));
}

void TSetupBackground::mousePressEvent(QMouseEvent*) { RaiseWizard(); }

bool TSetupBackground::event(QEvent* event) {
    // The event still goes on to QWidget, which needs it for its own handling.
    if (event->type() == QEvent::WindowActivate) RaiseWizard();
    return QWidget::event(event);
}

void TSetupBackground::RaiseWizard() {
    if (!wizard_ || !wizard_->isVisible()) return;
    wizard_->raise();
    wizard_->activateWindow();
}

}  // namespace mivo::setup
