// The about box and its links.
#include "views/about_box.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo {

// Builds a fixed-width modal dialog whose picture is painted in code and whose two links are
// labels that react to a click. Each address comes from one function, which feeds both the link's
// URL and its tooltip, so the two cannot drift apart.
QString AboutMailAddress() { return QStringLiteral("mivo@mivo.example.org"); }
QString AboutSiteAddress() { return QStringLiteral("https://mivo.example.org/"); }

namespace {

// A label that looks like a link and opens `url` with the desktop's handler when clicked.
class LinkLabel : public QLabel {
public:
    LinkLabel(const QString& text, QUrl url, const QString& hint) : QLabel(text), url_(std::move(url)) {
        setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        setCursor(Qt::PointingHandCursor);
        setToolTip(hint);
    }

protected:
    // Acts on release, as a button does: Qt sends the release to the label that was pressed even
    // if the pointer has left it, so the rect test lets the user cancel by dragging away.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            QDesktopServices::openUrl(url_);
    }

private:
    QUrl url_;
};

// The program's icon: a step response over its axes.
QPixmap ProgramIcon() {
    QPixmap icon(64, 64);
    // A new pixmap has undefined contents, so it is filled before anything is painted.
    icon.fill(Qt::white);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 0), 2));
    painter.drawLine(8, 56, 60, 56);
    painter.drawLine(8, 56, 8, 4);
    QPainterPath curve(QPointF(8, 56));
    // At x = 0 the first factor is 0, so the curve starts at the origin of the axes (8, 56). As x
    // grows the exponentials fade and the height nears 56 - 40 = 16, the level of the dashed line
    // drawn below.
    for (int x = 0; x <= 52; ++x)
        curve.lineTo(8 + x, 56 - 40 * (1 - std::exp(-x / 9.0)) * (1 + 0.3 * std::exp(-x / 12.0) * std::sin(x / 3.0)));
    painter.setPen(QPen(Qt::red, 2));
    painter.drawPath(curve);
    painter.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    painter.drawLine(8, 16, 60, 16);
    return icon;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("О программе"));
    // Customizing the hints and asking only for the title leaves out the close button; the dialog
    // is left with OK or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    // The widgets are created without a parent; the layout installed on the dialog further down
    // takes them over, and the dialog then deletes them.
    auto* icon = new QLabel;
    icon->setPixmap(ProgramIcon());
    auto* name = new QLabel(QStringLiteral("Mivo"));
    QFont nameFont(QStringLiteral("Arial"), 20);
    nameFont.setBold(true);
    nameFont.setItalic(true);
    name->setFont(nameFont);
    auto* version = new QLabel(QStringLiteral("Версия 3.110 beta 8.11.2001"));
    auto* notice = new QLabel(QStringLiteral("Программа распространяется свободно, без каких-либо гарантий."));
    notice->setWordWrap(true);
    auto* makers = new QLabel(QStringLiteral("Разработчики: коллектив проекта Mivo"));
    mail_ = new LinkLabel(QStringLiteral("Написать разработчикам"),
                          QUrl(QStringLiteral("mailto:") + AboutMailAddress()), AboutMailAddress());
    auto* description =
        new QLabel(QStringLiteral("Интеллектуальный программный комплекс для моделирования и исследования САУ."));
    description->setWordWrap(true);
    site_ = new LinkLabel(QStringLiteral("Сайт проекта Mivo"), QUrl(AboutSiteAddress()), AboutSiteAddress());
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* head = new QHBoxLayout;
    head->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->addWidget(name);
    titles->addWidget(version);
    titles->addStretch();
    head->addLayout(titles, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    // The order of this list is the order from top to bottom.
    for (QWidget* w : std::initializer_list<QWidget*>{notice, makers, mail_, description, site_}) layout->addWidget(w);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    setFixedWidth(360);
}

}  // namespace mivo
