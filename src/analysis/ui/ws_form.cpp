// The W(s) window.
#include "analysis/ui/ws_form.h"

#include "analysis/analysis_context.h"
#include "analysis/contour_transfer.h"
#include "analysis/formula_picture.h"
#include "model/schema.h"
#include "widgets/contour_lists.h"
#include "widgets/logic/settings.h"
#include "widgets/qt_canvas.h"
#include "widgets/result_host.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace mivo {
namespace {

// The formula of `text` on a white picture: measured at x 8, top 20, then drawn there.
QImage FormulaImage(const std::string& text) {
    // The width is not known until the formula has been laid out, so a first pass with drawing off
    // runs on a one-pixel image that only gives the painter a device.
    QImage probe(1, 1, QImage::Format_RGB32);
    int width = 0;
    {
        QPainter painter(&probe);
        QtCanvas canvas(painter);
        width = RenderFormula(canvas, false, 8, text, 20);
    }
    // QFont has no constructor that takes a pixel size, so a small lambda builds the font in
    // place.
    const int h = QFontMetrics([] {
                      QFont font;
                      font.setPixelSize(kFormulaTextPixels);
                      return font;
                  }())
                      .height();
    // A measured width of 200 and a font height of 15 give a picture of 216 by 60. The second pass
    // must use the same x and top as the first, or the measured width no longer fits.
    QImage image(width + 16, h + 45, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    RenderFormula(canvas, true, 8, text, 20);
    return image;
}

// The example beside each radio button.
constexpr const char* kPolynomialSample = "W(s)=(b1*s+b0)/(a2*s^2+a1*s+a0)";
constexpr const char* kFactoredSample = "W(s)=K*(T1*s+1)/((T2*s+1)*(T3*s+1))";

}  // namespace

// The host is kept by reference and must outlive the window. Printing and the menu items start
// disabled, because there is no formula until Output() succeeds.
TWSForm::TWSForm(ResultHost& host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      scroll_(new QScrollArea(this)),
      formula_(new QLabel),
      contour_(new ContourLists(this)),
      polynomial_(new QRadioButton(this)),
      factored_(new QRadioButton(this)),
      polynomialPicture_(new QLabel(this)),
      factoredPicture_(new QLabel(this)),
      output_(new QPushButton(QStringLiteral("Вывести"), this)),
      print_(new QPushButton(QStringLiteral("Печать"), this)),
      menu_(new QMenu(this)) {
    setWindowTitle(QStringLiteral("Передаточная функция W(S)"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);

    scroll_->setBackgroundRole(QPalette::Base);
    scroll_->setAutoFillBackground(true);
    QPalette white = scroll_->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    scroll_->setPalette(white);
    formula_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    formula_->setAccessibleName(QStringLiteral("W(s)"));
    // The scroll area takes ownership of the label, which was created without a parent. It does
    // not resize its widget by default, so Render has to set the label's size.
    scroll_->setWidget(formula_);
    scroll_->setMinimumHeight(80);
    scroll_->setAccessibleName(QStringLiteral("W(s)"));

    auto* form = new QGroupBox(QStringLiteral("Вывести в виде:"), this);
    form->setAccessibleName(form->title());
    polynomial_->setAccessibleName(QStringLiteral("Полином"));
    factored_->setAccessibleName(QStringLiteral("Нули и полюса"));
    polynomialPicture_->setPixmap(QPixmap::fromImage(FormulaImage(kPolynomialSample)));
    factoredPicture_->setPixmap(QPixmap::fromImage(FormulaImage(kFactoredSample)));
    polynomialPicture_->setAccessibleName(polynomial_->accessibleName());
    factoredPicture_->setAccessibleName(factored_->accessibleName());
    // A QLabel has no click signal; eventFilter turns a press on a sample into a choice of its
    // radio button.
    for (QLabel* picture : {polynomialPicture_, factoredPicture_}) picture->installEventFilter(this);
    auto* forms = new QGridLayout(form);
    // Adding both radio buttons to this layout makes them children of the group box. Sharing a
    // parent is what makes them exclude each other.
    forms->addWidget(polynomial_, 0, 0);
    forms->addWidget(polynomialPicture_, 0, 1);
    forms->addWidget(factored_, 1, 0);
    forms->addWidget(factoredPicture_, 1, 1);
    forms->setColumnStretch(2, 1);

    output_->setDefault(true);
    output_->setAccessibleName(output_->text());
    print_->setAccessibleName(print_->text());
    print_->setEnabled(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(output_);
    buttons->addWidget(print_);
    buttons->addStretch();

    auto* lower = new QHBoxLayout;
    lower->addWidget(contour_);
    lower->addWidget(form, 1);
    lower->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll_, 1);
    layout->addLayout(lower);

    outputActions_ = {menu_->addAction(QStringLiteral("Копировать как текст"), this, &TWSForm::CopyText),
                      menu_->addAction(QStringLiteral("Копировать как картинку"), this, &TWSForm::CopyPicture),
                      menu_->addAction(QStringLiteral("Печать..."), this, &TWSForm::Print)};
    for (QAction* action : outputActions_) action->setEnabled(false);

    connect(output_, &QPushButton::clicked, this, &TWSForm::Output);
    connect(print_, &QPushButton::clicked, this, &TWSForm::Print);
    // Watching one button of the exclusive pair is enough, since it toggles whichever of the two
    // is chosen. The choice is remembered for the next window.
    connect(factored_, &QRadioButton::toggled, this, [](bool on) { workbenchSettings.wsType = on ? 1 : 0; });

    contour_->Fill(host_.schema(), ContourLists::Preselect::FirstRows, 0, 1);
    SetViewType(workbenchSettings.wsType);
    // The window widens for a long formula but keeps its height: the formula scrolls.
    setMinimumWidth(minimumSizeHint().width());
    setFixedHeight(sizeHint().height());
}

int TWSForm::viewType() const { return factored_->isChecked() ? 1 : 0; }

// Zero selects the polynomial and any other number the factored form, so a stored 2 would be
// shown, and saved again, as 1.
void TWSForm::SetViewType(int type) { (type == 0 ? polynomial_ : factored_)->setChecked(true); }

// Derives W(s) for the chosen contour and shows it in the selected form. On a missing selection,
// equal ends or a fault it returns false, and the formula shown before stays available for copying
// and printing.
bool TWSForm::Output() {
    const int start = contour_->start();
    const int end = contour_->end();
    // The selection is tested first, so CheckDistinct is reached only with two chosen rows.
    if (start < 0 || end < 0 || !contour_->CheckDistinct("Начало и конец контура не должны совпадать!")) return false;
    analysisContext.bringToFront = false;
    ContourTransfer w;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ModelFault fault = DeriveContourTransfer(host_.schema(), start, end, analysisContext, w);
    QApplication::restoreOverrideCursor();
    // The flag and the cursor are put back before the fault is tested, so the failure path
    // restores them as well.
    analysisContext.bringToFront = true;
    if (fault) return false;
    // Only the form selected at this moment is kept. Choosing the other radio button later does
    // not change the formula shown until Output() runs again.
    text_ = QString::fromStdString(viewType() == 0 ? w.polynomialForm : w.factoredForm);
    Render();
    print_->setEnabled(true);
    for (QAction* action : outputActions_) action->setEnabled(true);
    // Emitted after the text, the picture and the actions are up to date, so a receiver can use
    // them at once.
    emit formulaShown();
    return true;
}

// Keeps the picture as a member: the label shows it, CopyPicture copies it and PrintPicture takes
// the page rectangle from its size.
void TWSForm::Render() {
    picture_ = FormulaImage(text_.toStdString());
    formula_->setPixmap(QPixmap::fromImage(picture_));
    formula_->resize(picture_.size());
    formula_->setAccessibleDescription(text_);
}

void TWSForm::Print() {
    // Print() can be called without the button, whose disabled state is then no protection against
    // an empty page.
    if (text_.isEmpty()) return;
    PrintOffer offer;
    offer.source = this;
    offer.title = QStringLiteral("Передаточная функция");
    TForm5 dialog(offer, this);
    dialog.exec();
}

void TWSForm::PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) {
    switch (request) {
    case PrintRequest::VisibleRect:
    // The size is divided by 5 and rounded: a picture of 216 by 60 asks for 43 by 12.
    case PrintRequest::AllRect: rect = QRect(QPoint(0, 0), picture_.size() / 5); return;
    case PrintRequest::Visible:
    case PrintRequest::All: break;
    default: return;
    }
    // An 8-point font is 11 pixels high on the screen: the formula grows with the printer's.
    QFont eightPoint;
    eightPoint.setPointSize(8);
    // On a printer where that font is 110 pixels high k is 10, and the top offset below becomes
    // 200 in place of 20. A painter without a device falls back to a scale of 1.
    const double k = painter.device() ? QFontMetrics(eightPoint, painter.device()).height() / 11.0 : 1.0;
    painter.save();
    QtCanvas canvas(painter);
    RenderFormula(canvas, true, rect.left() + 8, text_.toStdString(),
                  rect.top() + static_cast<int>(std::nearbyint(20 * k)), k);
    painter.restore();
}

void TWSForm::CopyText() {
    // Before the first output there is no text, and setting an empty one would wipe what the user
    // has on the clipboard.
    if (!text_.isEmpty()) QApplication::clipboard()->setText(text_);
}

void TWSForm::CopyPicture() {
    if (!picture_.isNull()) QApplication::clipboard()->setImage(picture_);
}

void TWSForm::contextMenuEvent(QContextMenuEvent* event) { menu_->popup(event->globalPos()); }

bool TWSForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == polynomialPicture_) polynomial_->setChecked(true);
        if (watched == factoredPicture_) factored_->setChecked(true);
    }
    // The press is only observed, not consumed: the base class decides, and the label still
    // receives the event.
    return QWidget::eventFilter(watched, event);
}

}  // namespace mivo
