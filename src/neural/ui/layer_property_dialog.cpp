// The layer dialog of the network editor.
#include "neural/ui/layer_property_dialog.h"

#include "neural/neural_network.h"
#include "widgets/named_controls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mivo {
namespace {

constexpr int kCell = 40;
// Matches the activation codes 0 to 4; the widget's width, the painting and the clamp in
// SetCurrent all follow from it.
constexpr int kCodes = 5;

}  // namespace

// One object serves the whole program run. The reference is writable, and accept() stores through
// it.
LayerChoice& LastLayerChoice() {
    static LayerChoice choice;
    return choice;
}

TLayerPropertyDlg::TLayerPropertyDlg(const QString& title, LayerChoice preset, bool neuronsEditable, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    neurons_ = new QSpinBox(this);
    // The range comes before the value because a spin box limits values to its current range,
    // which by default ends at 99.
    neurons_->setRange(1, kMaxNeurons);
    neurons_->setValue(preset.neurons);
    neurons_->setEnabled(neuronsEditable);
    neurons_->setAccessibleName(QStringLiteral("Число нейронов в слое:"));
    cells_ = new ActivationCells(this);
    // SetCurrent clamps, so a preset code above 4 is shown as the linear cell, which computes the
    // same, and Choice() then returns 4.
    cells_->SetCurrent(preset.function);

    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Число нейронов в слое:"), this));
    count->addWidget(neurons_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const QString& text : {QStringLiteral("OK"), QStringLiteral("Отмена")}) {
        QPushButton* button = NamedButton(text, this);
        buttons->addWidget(button);
        // QDialog::accept is virtual, so connecting the base class's pointer still runs the
        // override below, which stores the choice.
        connect(button, &QPushButton::clicked, this,
                text == QStringLiteral("OK") ? &QDialog::accept : &QDialog::reject);
        button->setDefault(text == QStringLiteral("OK"));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(count);
    layout->addWidget(new QLabel(QStringLiteral("Функция нейронов в слое:"), this));
    layout->addWidget(cells_, 0, Qt::AlignLeft);
    layout->addLayout(buttons);
}

LayerChoice TLayerPropertyDlg::Choice() const {
    return {neurons_->value(), static_cast<std::uint8_t>(cells_->current())};
}

void TLayerPropertyDlg::accept() {
    // Stored before the base call, which closes the dialog and emits its signals, so that slots
    // connected to them already see the new choice. Cancelling goes through reject and stores
    // nothing.
    LastLayerChoice() = Choice();
    QDialog::accept();
}

ActivationCells::ActivationCells(QWidget* parent) : QWidget(parent) {
    // The extra pixel holds the right and bottom borders: a one-pixel outline of a 40-pixel cell
    // covers 41 pixels, so five cells need 201 x 41.
    setFixedSize(kCell * kCodes + 1, kCell + 1);
    // Focus by click and by Tab lets the arrow keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Функция нейронов в слое:"));
}

void ActivationCells::SetCurrent(int code) {
    // The clamp lets callers pass results they have not checked, such as the step left from cell 0
    // or a click on the last border pixel.
    current_ = std::clamp(code, 0, kCodes - 1);
    update();
}

void ActivationCells::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int code = 0; code < kCodes; ++code) {
        const QRect cell(code * kCell, 0, kCell, kCell);
        painter.fillRect(cell, code == current_ ? palette().highlight() : palette().base());
        painter.setPen(Qt::gray);
        painter.drawRect(cell.adjusted(0, 0, 0, 0));
        painter.drawLine(cell.left() + 4, cell.center().y(), cell.right() - 4, cell.center().y());
        painter.drawLine(cell.center().x(), cell.top() + 4, cell.center().x(), cell.bottom() - 4);
        // The activation over s in -4..4, drawn at a scale of 16 pixels per unit of output.
        QPolygonF curve;
        // Takes 33 points, one per pixel, which leaves a margin of about 4 pixels at either side
        // of the cell.
        for (int i = 0; i <= 32; ++i) {
            const double s = -4 + i * 0.25;
            // The linear function is drawn as s / 4, so that it crosses the whole cell from -1 to
            // 1 instead of being cut flat beyond one unit.
            const double out =
                std::clamp(Activate(static_cast<std::uint8_t>(code), code == kLinear ? s / 4 : s), -1.0, 1.0);
            curve << QPointF(cell.left() + 4 + i, cell.center().y() - 16 * out);
        }
        painter.setPen(QPen(code == current_ ? palette().highlightedText().color() : QColor(Qt::black), 1.5));
        painter.drawPolyline(curve);
    }
}

void ActivationCells::mousePressEvent(QMouseEvent* event) {
    // A click at x = 95 gives 95 / 40 = 2. The border pixel at x = 200 gives 5, which SetCurrent
    // brings back to 4.
    SetCurrent(static_cast<int>(event->position().x()) / kCell);
}

void ActivationCells::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left) return SetCurrent(current_ - 1);
    if (event->key() == Qt::Key_Right) return SetCurrent(current_ + 1);
    // Other keys go to the base class, which leaves them unhandled, so Enter and Escape still
    // reach the dialog.
    QWidget::keyPressEvent(event);
}

}  // namespace mivo
