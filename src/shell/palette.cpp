// The palette's tabs, buttons and scrolling.
#include "shell/palette.h"

#include "model/part_registry.h"
#include "shell/part_picture.h"
#include "widgets/logic/help_topics.h"

#include <QButtonGroup>
#include <QEvent>
#include <QPixmap>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace mivo {
namespace {

// Shows the part types of one tab at a time as a scrolling row of checkable buttons and reports
// the checked type through typeSelected. A change of tab goes to BuildButtons, which deletes the
// old buttons, makes new ones from kTabs, checks the first and calls LayOut. The arrows and a
// resize call LayOut alone, so they keep the buttons and the checked type. LayOut is the one place
// that limits first_, the index of the leftmost shown button; other code may set it out of range
// as long as LayOut follows.
const PaletteTab kTabs[] = {
    {"Генераторы",
     {kConstantGeneratorCode, kSawtoothCode, kMeanderCode, kHarmonicCode, kUniformRandomCode, kUnitPulseCode,
      kFunctionGeneratorCode}},
    {"Сумматоры",
     {kPositiveSummatorCode, kNegativeSummatorBottomCode, kNegativeSummatorTopCode, kNegativeSummatorTopBottomCode,
      kNegativeSummatorLeftRightCode, kMultiplierCode}},
    {"Линейные",
     {kProportionalCode, kIntegratorCode, kDifferentiatorCode, kForcingLinkCode, kAperiodicCode, kOscillatoryCode,
      kDelayLinkCode, kRealDifferentiatorCode}},
    {"Нелинейные",
     {kDeadZoneCode, kLimitCode, kDeadZoneLimitCode, kRelay2Code, kRelay2HysteresisCode, kRelay3Code,
      kRelay3HysteresisCode, kQuantizerCode, kBacklashCode, kUserNonlinearityCode}},
    {"Импульсные", {kAimShaperCode, kPwmCode, kFimCode}},
    {"Математические",
     {kDividerCode, kReciprocalCode, kSinFunctionCode, kCosFunctionCode, kTanFunctionCode, kArcSinFunctionCode,
      kArcCosFunctionCode, kArcTanFunctionCode, kLnFunctionCode, kExpFunctionCode, kMaxCode, kMinCode, kArcTan2Code,
      kSqrtFunctionCode, kAbsFunctionCode}},
    {"Макросы", {kMacroBlockCode, kTerminalTopCode, kTerminalLeftCode, kTerminalBottomCode, kTerminalOutputCode}},
    {"Прочие",
     {kFuzzyControllerCode, kUserDllBlockCode, kNeuralNetCode, kSpeedSensorCode, kParameterControlCode,
      kStructureSwitchOnCode, kStructureSwitchOffCode, kOneShotCode}},
};

// Equal to the fixed button size, so neighbouring buttons touch.
constexpr int kButtonPitch = 44;
// Leaves room for the back arrow, which is 19 pixels wide and starts at 2.
constexpr int kFirstButtonLeft = 23;
constexpr char kTypeProperty[] = "partType";

}  // namespace

std::span<const PaletteTab> PaletteTabs() { return kTabs; }

Palette::Palette(QWidget* parent)
    : QWidget(parent),
      tabs_(new QTabBar(this)),
      row_(new QWidget(this)),
      back_(new QToolButton(row_)),
      forward_(new QToolButton(row_)),
      group_(new QButtonGroup(this)) {
    // Tabs are added in the order of kTabs because BuildButtons uses the tab index as the array
    // index.
    for (const PaletteTab& tab : kTabs) tabs_->addTab(QString::fromUtf8(tab.caption));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    back_->setArrowType(Qt::LeftArrow);
    forward_->setArrowType(Qt::RightArrow);
    back_->setToolTip(QStringLiteral("Пролистать назад"));
    forward_->setToolTip(QStringLiteral("Пролистать вперед"));
    for (QToolButton* arrow : {back_, forward_}) {
        arrow->setStatusTip(arrow->toolTip());
        arrow->setAccessibleName(arrow->toolTip());  // an arrow without text: known by its tool tip
    }
    group_->setExclusive(true);
    row_->setFixedHeight(kButtonPitch + 2);
    row_->setMouseTracking(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(row_);
    setMinimumWidth(46 + kButtonPitch);

    // Connected after the tabs are added: the first addTab already changes the current index, so
    // the constructor builds the first row itself at its end.
    connect(tabs_, &QTabBar::currentChanged, this, [this] { BuildButtons(); });
    connect(back_, &QToolButton::clicked, this, [this] {
        first_ = std::max(0, first_ - 1);
        LayOut();
    });
    connect(forward_, &QToolButton::clicked, this, [this] {
        // May run past the end; LayOut clamps it.
        ++first_;
        LayOut();
    });
    BuildButtons();
}

int Palette::currentTab() const { return tabs_->currentIndex(); }
void Palette::SetCurrentTab(int index) { tabs_->setCurrentIndex(index); }

void Palette::SetFlatButtons(bool flat) {
    // Remembered because a change of tab creates new buttons, which take the style from here.
    flat_ = flat;
    for (QToolButton* button : buttons_) button->setAutoRaise(flat);
    back_->setAutoRaise(flat);
    forward_->setAutoRaise(flat);
}

void Palette::BuildButtons() {
    for (QToolButton* button : buttons_) delete button;
    buttons_.clear();
    first_ = 0;
    // QTabBar reports -1 when it has no current tab; that falls back to the first entry.
    const PaletteTab& tab = kTabs[std::max(0, tabs_->currentIndex())];
    for (TypeCode type : tab.types) {
        auto* button = new QToolButton(row_);
        button->setCheckable(true);
        button->setAutoRaise(flat_);
        button->setFixedSize(kButtonPitch, kButtonPitch);
        button->setIconSize(QSize(41, 41));
        button->setIcon(PaletteIcon(type));
        const PartType* part = FindPartType(type);
        // The name is passed with its length, so it needs no terminating zero; an unregistered
        // type gets an empty tool tip.
        const QString name =
            part ? QString::fromUtf8(part->name.data(), static_cast<qsizetype>(part->name.size())) : QString();
        button->setToolTip(name);
        button->setStatusTip(name);
        button->setAccessibleName(name);
        // eventFilter sees only a QObject and reads the type back from this property.
        button->setProperty(kTypeProperty, static_cast<int>(type));
        button->installEventFilter(this);
        group_->addButton(button);
        // An exclusive group also toggles the old button off; passing on only the switch to on
        // gives one typeSelected per choice.
        connect(button, &QToolButton::toggled, this, [this, type](bool on) {
            if (on) emit typeSelected(type);
        });
        buttons_.push_back(button);
    }
    // Checked after the connection above, so a change of tab also emits typeSelected for the new
    // tab's first type.
    if (!buttons_.empty()) buttons_.front()->setChecked(true);
    LayOut();
}

// The 46 pixels are the two arrow margins of 23 each. A width of 400 gives 354 / 44 = 8 buttons;
// the result is at least 1 even in a narrower panel.
int Palette::Fitting() const { return std::max(1, (width() - 46) / kButtonPitch); }

void Palette::LayOut() {
    const int fitting = Fitting();
    const int count = static_cast<int>(buttons_.size());
    // Keeps the row filled to its end: with 15 buttons and 8 fitting, first_ stops at 7, and if
    // the panel widens to fit 10 it falls back to 5.
    first_ = std::clamp(first_, 0, std::max(0, count - fitting));
    for (int i = 0; i < count; ++i) {
        QToolButton* button = buttons_[static_cast<std::size_t>(i)];
        const bool shown = i >= first_ && i < first_ + fitting;
        // Needed for new buttons too, since a child added to a parent already on screen stays
        // hidden until it is shown.
        button->setVisible(shown);
        if (shown) button->move(kFirstButtonLeft + (i - first_) * kButtonPitch, 1);
    }
    back_->setGeometry(2, 10, 19, 26);
    forward_->setGeometry(kFirstButtonLeft + fitting * kButtonPitch + 2, 10, 19, 26);
    back_->setEnabled(first_ > 0);
    forward_->setEnabled(first_ + fitting < count);
}

std::vector<QToolButton*> Palette::visibleButtons() const {
    std::vector<QToolButton*> shown;
    // isHidden rather than isVisible, so the answer also holds while the palette itself is not on
    // screen.
    for (QToolButton* button : buttons_)
        if (!button->isHidden()) shown.push_back(button);
    return shown;
}

void Palette::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

bool Palette::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter)
        emit helpContextChanged(BlockHelpContext(watched->property(kTypeProperty).toInt()));
    else if (event->type() == QEvent::Leave) emit helpContextChanged(0);
    // The event is passed on, so the button still draws its hover state.
    return QWidget::eventFilter(watched, event);
}

void Palette::enterEvent(QEnterEvent* event) {
    emit helpContextChanged(0);
    QWidget::enterEvent(event);
}

}  // namespace mivo
