// The pulse modulators' setup dialogs: radio groups, checked edits and a picture of the chosen modulator.
#include "blocks/ui/modulator_dialogs.h"

#include "model/number_text.h"
#include "model/type_codes.h"
#include "model/user_interface.h"
#include "shell/logic/expression.h"
#include "widgets/help_window.h"
#include "widgets/logic/help_topics.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace mivo {

// The picture area: cleared white, then drawn by its dialog from the current choices.
class ModulatorPicture : public QWidget {
public:
    // At the minimum width of 380 the PWM waveform frame starts at 380 - 155 = 225, just right of
    // that schematic's last arrow, which ends at 220.
    ModulatorPicture(std::function<void(QPainter&, QSize)> draw, QWidget* parent)
        : QWidget(parent), draw_(std::move(draw)) {
        setMinimumSize(380, 110);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        // The current size is passed on so that the callback can place the waveform from the right
        // edge when the dialog is widened.
        draw_(painter, size());
    }

private:
    // Called at each paint, so it must look up the choices then, not hold copies from
    // construction.
    std::function<void(QPainter&, QSize)> draw_;
};

namespace {

// Appends a caption and an edit as a new bottom row, with the value written as the evaluator's
// input text, and returns the edit for the dialog's array.
QLineEdit* AddEdit(QGridLayout* grid, const QString& label, double value, QWidget* parent) {
    auto* edit = new QLineEdit(QString::fromStdString(FormatNumber(value)), parent);
    auto* caption = new QLabel(label, parent);
    caption->setBuddy(edit);
    edit->setAccessibleName(label);
    // Read once, before either widget is added: adding the caption raises the count, and a second
    // call would put the edit a row lower.
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

// An enabled edit shows white, a disabled one the button face.
void Enable(QLineEdit* edit, bool on) {
    edit->setEnabled(on);
    QPalette palette = edit->palette();
    // Comes after setEnabled so that the button colour is taken from the colour group now in
    // force. Setting a role without naming a group changes it in all of them.
    palette.setColor(QPalette::Base, on ? QColor(Qt::white) : edit->palette().color(QPalette::Button));
    edit->setPalette(palette);
}

// The edit's value through the expression evaluator, then the setting's own check; a failure leaves
// the message shown and the focus in the edit.
bool ReadSetting(QLineEdit* edit, double& value, const std::function<bool(double)>& accepted) {
    // `value` may be overwritten even when the check then refuses it, so callers pass an element
    // of a local array, not a field of the block.
    if (EvaluateParameter(edit->text().toStdString(), value)) {
        if (accepted(value)) return true;
        CurrentUserInterface().ShowMessage("Недопустимое значение параметра!", MessageKind::Error);
    }
    // Of the two dialogs only the FIM one reads a disabled edit, its shaper clock. A disabled
    // widget does not take the focus, so it has to be enabled first.
    if (!edit->isEnabled()) Enable(edit, true);  // a stored value that a run would refuse must be mended
    edit->setFocus();
    edit->selectAll();
    return false;
}

// Button i gets id i, cell (i / columns, i % columns) and slot i of `buttons`; with 2 columns,
// button 3 sits in row 1, column 1. The position in `texts` is therefore the number stored in the
// block, and reordering the texts changes what is saved. `buttons` must have room for every text,
// and `checked` must be a valid index, which is why callers clamp it.
QGroupBox* RadioGroup(const QString& title, const QString& hint, std::span<QRadioButton*> buttons,
                      std::initializer_list<QString> texts, int columns, int checked, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setToolTip(hint);
    auto* grid = new QGridLayout(box);
    auto* group = new QButtonGroup(box);
    int i = 0;
    for (const QString& text : texts) {
        auto* button = new QRadioButton(text, box);
        button->setAccessibleName(text);
        group->addButton(button, i);
        grid->addWidget(button, i / columns, i % columns);
        buttons[static_cast<std::size_t>(i)] = button;
        ++i;
    }
    // Done before the dialogs connect `toggled`: a Refresh at this point would reach for edits
    // that are not created yet.
    buttons[static_cast<std::size_t>(checked)]->setChecked(true);
    return box;
}

// Turns a group back into the number the block stores, the inverse of `checked` in RadioGroup.
// With no button checked it gives 0, the first choice.
template <std::size_t N>
int Chosen(const std::array<QRadioButton*, N>& buttons) {
    for (std::size_t i = 0; i < N; ++i)
        if (buttons[i]->isChecked()) return static_cast<int>(i);
    return 0;
}

QPushButton* Button(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(text);
    return button;
}

// Leaves the black pen and the green brush set on the painter, so a closed shape drawn next is
// filled too, such as the circle in the PWM schematic.
void Box(QPainter& p, QRectF r, const QString& text) {
    p.setPen(Qt::black);
    p.setBrush(QColor(224, 255, 224));
    p.drawRect(r);
    p.drawText(r, Qt::AlignCenter, text);
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
    // Set here because the caller may have just drawn in another colour, as the PWM picture does
    // with its red border.
    p.setPen(Qt::black);
    p.drawLine(from, to);
    p.drawLine(to, to + QPointF(-5, -3));
    p.drawLine(to, to + QPointF(-5, 3));
}

// One period's output sketch: `level(phase)` in -1..1 over `periods` periods in a frame at `origin`.
void Waveform(QPainter& p, QRectF frame, int periods, const std::function<double(int, double)>& level) {
    p.setPen(QColor(160, 160, 160));
    const double mid = frame.center().y();
    p.drawLine(QPointF(frame.left(), mid), QPointF(frame.right(), mid));
    p.drawLine(frame.topLeft(), frame.bottomLeft());
    p.setPen(QPen(Qt::red, 1.5));
    QPolygonF line;
    const int samples = 200;
    for (int i = 0; i <= samples; ++i) {
        // `u` runs from 0 to `periods`; its whole part is the period and the rest the phase. With
        // 3 periods, sample 100 gives u = 1.5, so period 1 at phase 0.5.
        const double u = static_cast<double>(i) / samples * periods;
        // The last sample has u equal to `periods`, one past the last period. The clamp makes it
        // phase 1 of the last period instead.
        const int k = std::min(static_cast<int>(u), periods - 1);
        // Subtracted because y grows downwards. The factor 0.45 keeps levels of -1 and 1 within
        // the frame, 5% of its height from the edges.
        line << QPointF(frame.left() + frame.width() * i / samples, mid - level(k, u - k) * frame.height() * 0.45);
    }
    p.drawPolyline(line);
}

}  // namespace

// Radio buttons and edits are filled from the block here, and it is not written to until accept().
// The block is held by reference and must outlive the dialog.
TPWMDialogBox::TPWMDialogBox(PwmModulator& block, QWidget* parent) : QDialog(parent), block_(block) {
    setWindowTitle(QStringLiteral("Широтно-импульсный модулятор"));
    // The callback reads the button arrays, which are still empty at this point; that works
    // because painting starts only after the constructor has filled them.
    picture_ = new ModulatorPicture(
        [this](QPainter& p, QSize size) {
            const int polarity = Chosen(polarity_);
            const int reference = Chosen(reference_);
            p.setPen(Qt::red);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
            Arrow(p, {8, 40}, {40, 40});
            // Kind 0 shows the input shaper, the same condition under which Refresh enables the
            // shaper clock edit.
            Box(p, {40, 25, 44, 30}, Chosen(kind_) == 0 ? QStringLiteral("Тф") : QStringLiteral("x"));
            Arrow(p, {84, 40}, {110, 40});
            p.drawEllipse(QPointF(118, 40), 8, 8);
            Box(p, {100, 70, 36, 26}, QStringLiteral("⋰"));
            Arrow(p, {118, 70}, {118, 48});
            Arrow(p, {126, 40}, {150, 40});
            Box(p, {150, 25, 50, 30}, polarity == 1 ? QStringLiteral("±A") : QStringLiteral("A"));
            Arrow(p, {200, 40}, {220, 40});
            const QRectF frame(size.width() - 155, 10, 145, size.height() - 20);
            // Reference 0 falls in every period and 1 rises in every one; 2 alternates starting
            // with a fall, 3 starting with a rise.
            Waveform(p, frame, 3, [polarity, reference](int k, double phase) {
                // The input held at 0.4 of the saturation amplitude.
                const bool rising = reference == 1 || (reference == 2 && k % 2) || (reference == 3 && !(k % 2));
                // `r` is the sawtooth from 0 to 1. Falling, it drops below 0.4 only after phase
                // 0.6, so the pulse ends the period; rising, it is below 0.4 until phase 0.4, so
                // the pulse begins it.
                const double r = rising ? phase : 1.0 - phase;
                switch (polarity) {
                // The sawtooth is stretched to -1..1, so 0.4 > 2r - 1 holds for r < 0.7. The
                // output is 1 for 70% of the period and -1 for 30%, a mean of 0.4.
                case 2: return 0.4 > 2 * r - 1 ? 1.0 : -1.0;
                // As above, but with zero pauses cut from the positive part: 0 up to r = 0.05, 1
                // up to 0.65, 0 up to 0.7, then -1.
                case 3: return 0.4 > 2 * r - 1 ? (r < 0.05 || r > 0.65 ? 0.0 : 1.0) : -1.0;
                // Serves polarities 0 and 1 alike: the sketched input is positive, so the bipolar
                // output shows no negative pulse.
                default: return 0.4 > r ? 1.0 : 0.0;
                }
            });
        },
        this);
    picture_->setToolTip(QStringLiteral("Структурная схема и график выходного сигнала"));
    picture_->setAccessibleName(picture_->toolTip());

    // The clamp keeps a stored value above 3 from indexing past the buttons. It shows as the last
    // choice, and OK then stores 3.
    QGroupBox* polarity =
        RadioGroup(QStringLiteral("Полярность"), QStringLiteral("Тип модулятора"), polarity_,
                   {QStringLiteral("Однополярный"), QStringLiteral("Двухполярный"),
                    QStringLiteral("Однополярный со сдвигом"), QStringLiteral("——//—— с  паузой на нуле")},
                   2, std::min<int>(block.polarity, 3), this);
    QGroupBox* kind =
        RadioGroup(QStringLiteral("Род"), QStringLiteral("Род модуляции"), kind_,
                   {QStringLiteral("I рода"), QStringLiteral("II рода")}, 1, std::min<int>(block.kind, 1), this);
    // Built by hand, not with RadioGroup, because each choice is a button without text beside a
    // picture. The ids still follow the index, as Chosen expects.
    auto* referenceBox = new QGroupBox(QStringLiteral("Сигнал сравнения"), this);
    auto* referenceGrid = new QGridLayout(referenceBox);
    auto* referenceGroup = new QButtonGroup(referenceBox);
    const std::array<QString, 4> hints = {QStringLiteral("Импульсы формируются в конце периода"),
                                          QStringLiteral("Импульсы формируются в начале периода"),
                                          QStringLiteral("Импульсы чередуются"), QStringLiteral("Импульсы чередуются")};
    for (std::size_t i = 0; i < reference_.size(); ++i) {
        auto* button = new QRadioButton(referenceBox);
        button->setToolTip(hints[i]);
        button->setAccessibleName(hints[i]);
        referenceGroup->addButton(button, static_cast<int>(i));
        // The sawtooth beside the button; clicking it selects the button.
        QPixmap saw(48, 20);
        saw.fill(Qt::white);
        {
            // The inner scope ends the painter before the pixmap is turned into an icon.
            QPainter p(&saw);
            p.setPen(Qt::black);
            for (int k = 0; k < 2; ++k) {
                // The same rule as in the waveform callback, with `i` as the reference; the two
                // must change together for the icons to match the picture.
                const bool rising = i == 1 || (i == 2 && k % 2) || (i == 3 && !(k % 2));
                // Teeth are 22 pixels wide: the first spans 2 to 24, the second 24 to 46, inside
                // the 48-pixel pixmap.
                const int x0 = 2 + 22 * k;
                p.drawLine(x0, rising ? 18 : 2, x0 + 22, rising ? 2 : 18);
                p.drawLine(x0 + 22, rising ? 2 : 18, x0 + 22, rising ? 18 : 2);
            }
        }
        auto* image = new QPushButton(QIcon(saw), QString(), referenceBox);
        image->setIconSize(saw.size());
        image->setFlat(true);
        image->setToolTip(hints[i]);
        image->setAccessibleName(hints[i]);
        // Goes through click(), so the radio button emits `toggled` and the picture follows just
        // as if it had been pressed itself.
        connect(image, &QPushButton::clicked, button, &QRadioButton::click);
        // Two choices to a row, each taking two columns: choice 3 has its button in row 1, column
        // 2 and its image in column 3.
        referenceGrid->addWidget(button, static_cast<int>(i / 2), static_cast<int>(i % 2) * 2);
        referenceGrid->addWidget(image, static_cast<int>(i / 2), static_cast<int>(i % 2) * 2 + 1);
        reference_[i] = button;
    }
    reference_[std::min<std::size_t>(block.reference, 3)]->setChecked(true);

    auto* fields = new QGridLayout;
    // Labels, values and `edits_` share one order, that of PwmSetting: edit() and accept() convert
    // between index and setting by a plain cast. A new setting has to take the same place in all
    // of them.
    const std::array<QString, 5> labels = {
        QStringLiteral("Период импульсов:"), QStringLiteral("Вх.амплитуда насыщения (Uн):"),
        QStringLiteral("Амплитуда выхода:"), QStringLiteral("Такт вход.формирователя (Тф):"),
        QStringLiteral("Время задержки на нуле:")};
    const std::array<double, 5> values = {block.period, block.saturation, block.amplitude, block.shaperClock,
                                          block.zeroPause};
    for (std::size_t i = 0; i < edits_.size(); ++i) edits_[i] = AddEdit(fields, labels[i], values[i], this);
    auto* note = new QLabel(QStringLiteral("Возможно использовать + — * / ( )"), this);

    QPushButton* ok = Button(QStringLiteral("OK"), this);
    ok->setDefault(true);
    QPushButton* cancel = Button(QStringLiteral("Отмена"), this);
    QPushButton* about = Button(QStringLiteral("Про ШИМ"), this);
    about->setToolTip(QStringLiteral("Помощь по ШИМ"));
    connect(ok, &QPushButton::clicked, this, &TPWMDialogBox::accept);
    connect(cancel, &QPushButton::clicked, this, &TPWMDialogBox::reject);
    connect(about, &QPushButton::clicked, this, [] { ShowHelp(BlockHelpContext(kPwmCode)); });
    // These two arrays have the same size and so fit one list; `kind_` is shorter and needs its
    // own loop. A change of choice emits `toggled` from the button going off and the one going on,
    // so Refresh runs twice.
    for (const auto* buttons : {&polarity_, &reference_})
        for (QRadioButton* b : *buttons) connect(b, &QRadioButton::toggled, this, &TPWMDialogBox::Refresh);
    for (QRadioButton* b : kind_) connect(b, &QRadioButton::toggled, this, &TPWMDialogBox::Refresh);

    auto* choices = new QHBoxLayout;
    choices->addWidget(polarity, 2);
    choices->addWidget(kind, 1);
    auto* lower = new QHBoxLayout;
    auto* edits = new QVBoxLayout;
    edits->addLayout(fields);
    edits->addWidget(note);
    edits->addStretch(1);
    lower->addWidget(referenceBox);
    lower->addLayout(edits, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {ok, cancel, about}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_);
    layout->addLayout(choices);
    layout->addLayout(lower);
    layout->addLayout(buttons);
    // Brings the enabled edits in line with the stored choices; it needs the buttons, the edits
    // and the picture in place.
    Refresh();
}

// Defined here because the header only declares ModulatorPicture, and the conversion to QWidget
// needs the full class.
QWidget* TPWMDialogBox::picture() const { return picture_; }

// The shaper clock applies only to kind 0 and the zero pause only to polarity 3. The picture is
// repainted by the event loop and reads the new choices then.
void TPWMDialogBox::Refresh() {
    Enable(edit(PwmSetting::ShaperClock), Chosen(kind_) == 0);
    Enable(edit(PwmSetting::ZeroPause), Chosen(polarity_) == 3);
    picture_->update();
}

// All or nothing: values are gathered in a local array, and the first refused edit returns with
// the dialog still open and the block unchanged. Starting from the block's own values lets a
// skipped edit write back what was stored.
void TPWMDialogBox::accept() {
    std::array<double, 5> values = {block_.period, block_.saturation, block_.amplitude, block_.shaperClock,
                                    block_.zeroPause};
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        const auto setting = static_cast<PwmSetting>(i);
        if (!edits_[i]->isEnabled()) continue;  // a disabled edit keeps its value unchecked
        // Taken afresh for each edit. The period is edit 0, so the later settings are checked
        // against the newly entered one: with 2 stored and 1 typed, edits 1 to 4 see 1. Moving the
        // period further down would check the ones before it against the old value.
        const double period = values[0];
        if (!ReadSetting(edits_[i], values[i], [&](double v) { return PwmSettingAccepted(setting, v, period); }))
            return;
    }
    block_.polarity = static_cast<std::uint8_t>(Chosen(polarity_));
    block_.kind = static_cast<std::uint8_t>(Chosen(kind_));
    block_.reference = static_cast<std::uint8_t>(Chosen(reference_));
    block_.period = values[0];
    block_.saturation = values[1];
    block_.amplitude = values[2];
    block_.shaperClock = values[3];
    block_.zeroPause = values[4];
    QDialog::accept();
}

// Other keys must go on to QDialog, which closes on Esc and presses the default button on Enter.
void TPWMDialogBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) return ShowHelp(BlockHelpContext(kPwmCode));
    QDialog::keyPressEvent(event);
}

// Built like the PWM dialog, with the block untouched until accept(), but with two choices in each
// group and only the shaper clock depending on them.
TFIMDialogBox::TFIMDialogBox(FimModulator& block, QWidget* parent) : QDialog(parent), block_(block) {
    setWindowTitle(QStringLiteral("Частотно-импульсный модулятор"));
    picture_ = new ModulatorPicture(
        [this](QPainter& p, QSize size) {
            const bool bipolar = Chosen(polarity_) == 1;
            Arrow(p, {8, 45}, {36, 45});
            Box(p, {36, 30, 40, 30}, Chosen(kind_) == 0 ? QStringLiteral("Тф") : QStringLiteral("x"));
            Arrow(p, {76, 45}, {100, 45});
            Box(p, {100, 30, 40, 30}, QStringLiteral("∫"));
            Arrow(p, {140, 45}, {164, 45});
            Box(p, {164, 30, 50, 30}, bipolar ? QStringLiteral("±d") : QStringLiteral("d"));
            Arrow(p, {214, 45}, {236, 45});
            const QRectF frame(size.width() - 155, 10, 145, size.height() - 20);
            // Periods 0 to 2 stand for the positive half of the sine and 3 to 5 for the negative
            // one.
            Waveform(p, frame, 6, [bipolar](int k, double phase) {
                // A sine input: pulses of one sign for its positive half, of the other (or none) for its negative.
                const double sign = k < 3 ? 1.0 : (bipolar ? -1.0 : 0.0);
                // Each pulse fills the first 30% of its period. The sketch depends on the polarity
                // alone; the numbers in the edits do not change it.
                return phase < 0.3 ? sign : 0.0;
            });
        },
        this);
    picture_->setAccessibleName(QStringLiteral("Структурная схема и график выходного сигнала"));

    // A stored polarity above 1 is shown as the second choice, which keeps the index within the
    // two buttons.
    QGroupBox* polarity = RadioGroup(QStringLiteral("Полярность"), QString(), polarity_,
                                     {QStringLiteral("Однополярный"), QStringLiteral("Двуполярный")}, 1,
                                     std::min<int>(block.polarity, 1), this);
    QGroupBox* kind =
        RadioGroup(QStringLiteral("Род"), QString(), kind_, {QStringLiteral("I род"), QStringLiteral("II род")}, 1,
                   std::min<int>(block.kind, 1), this);

    auto* fields = new QGridLayout;
    // In the order of FimSetting, which edit() and accept() rely on when they cast between index
    // and setting; `values` below follows it too.
    const std::array<QString, 4> labels = {
        QStringLiteral("Ширина кванта НЭКП (d):"), QStringLiteral("Высота кванта НЭКП (h):"),
        QStringLiteral("Длина импульсов (Tи):"), QStringLiteral("Такт вх.формирователя (Tф):")};
    const std::array<double, 4> values = {block.quantumWidth, block.quantumHeight, block.pulseLength,
                                          block.shaperClock};
    for (std::size_t i = 0; i < edits_.size(); ++i) edits_[i] = AddEdit(fields, labels[i], values[i], this);
    auto* note = new QLabel(QStringLiteral("Возможно использовать + — * / ( )"), this);

    QPushButton* ok = Button(QStringLiteral("OK"), this);
    ok->setDefault(true);
    QPushButton* cancel = Button(QStringLiteral("Отмена"), this);
    QPushButton* about = Button(QStringLiteral("Помощь по ЧИМ"), this);
    connect(ok, &QPushButton::clicked, this, &TFIMDialogBox::accept);
    connect(cancel, &QPushButton::clicked, this, &TFIMDialogBox::reject);
    connect(about, &QPushButton::clicked, this, [] { ShowHelp(BlockHelpContext(kFimCode)); });
    // Both arrays hold two buttons, so one loop connects them all.
    for (const auto* buttons : {&polarity_, &kind_})
        for (QRadioButton* b : *buttons) connect(b, &QRadioButton::toggled, this, &TFIMDialogBox::Refresh);

    auto* choices = new QVBoxLayout;
    choices->addWidget(polarity);
    choices->addWidget(kind);
    auto* edits = new QVBoxLayout;
    edits->addLayout(fields);
    edits->addWidget(note);
    edits->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(choices);
    middle->addLayout(edits, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {ok, cancel, about}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    Refresh();
}

QWidget* TFIMDialogBox::picture() const { return picture_; }

// The polarity enables nothing here; it is connected to this method only for the repaint. A clock
// edit that ReadSetting enabled for correction is disabled again at the next toggle if kind 1 is
// chosen.
void TFIMDialogBox::Refresh() {
    Enable(edit(FimSetting::ShaperClock), Chosen(kind_) == 0);
    picture_->update();
}

// Works on local copies like the PWM dialog, so a refused edit leaves the whole block as it was.
// Each check looks at its own value only, so the order of the edits decides just which error is
// reported first.
void TFIMDialogBox::accept() {
    std::array<double, 4> values = {block_.quantumWidth, block_.quantumHeight, block_.pulseLength, block_.shaperClock};
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        const auto setting = static_cast<FimSetting>(i);
        // The shaper clock is read for either kind, as the run checks it for either.
        if (!ReadSetting(edits_[i], values[i], [setting](double v) { return FimSettingAccepted(setting, v); })) return;
    }
    // Reached only when all four edits have passed; choices and numbers are stored together before
    // the dialog closes.
    block_.polarity = static_cast<std::uint8_t>(Chosen(polarity_));
    block_.kind = static_cast<std::uint8_t>(Chosen(kind_));
    block_.quantumWidth = values[0];
    block_.quantumHeight = values[1];
    block_.pulseLength = values[2];
    block_.shaperClock = values[3];
    QDialog::accept();
}

// F1 is taken before QDialog sees it and opens the same topic as the help button; the rest keep
// their usual dialog meaning.
void TFIMDialogBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) return ShowHelp(BlockHelpContext(kFimCode));
    QDialog::keyPressEvent(event);
}

}  // namespace mivo
