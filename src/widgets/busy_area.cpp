// The busy strip of the computing windows.
#include "widgets/busy_area.h"

#include "widgets/input_guard.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace mivo {
namespace {
// Pending input is processed at most this often, so that pumping never costs more than the computing.
constexpr int kPumpMilliseconds = 15;
}  // namespace

// The strip starts hidden and appears in Start. The button goes through RequestStop, the same path
// a caller in code uses.
BusyArea::BusyArea(QWidget& window) : window_(window) {
    progress_ = new QProgressBar;
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    progress_->setAccessibleName(QStringLiteral("Расчет..."));
    cancel_ = new QPushButton(QStringLiteral("Отмена"));
    cancel_->setAccessibleName(cancel_->text());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Расчет...")));
    layout->addWidget(progress_, 1);
    layout->addWidget(cancel_);
    hide();
    connect(cancel_, &QPushButton::clicked, this, &BusyArea::RequestStop);
}

BusyArea::~BusyArea() = default;

void BusyArea::Start() {
    show();
    progress_->setValue(0);
    stop_ = false;
    // An invalid clock makes the first Pump process events at once, without waiting for the
    // interval to pass.
    clock_.invalidate();
    guard_ = std::make_unique<InputGuard>(window_);
}

void BusyArea::Finish() {
    hide();
    progress_->setValue(0);
    stop_ = false;
    guard_.reset();
}

// A click on "Отмена" is delivered inside processEvents, so the flag is tested after it. The clock
// restarts once the events are done, which keeps their own time out of the interval.
bool BusyArea::Pump(int percent) {
    progress_->setValue(percent);
    emit progressed(percent);
    if (!clock_.isValid() || clock_.elapsed() >= kPumpMilliseconds) {
        QCoreApplication::processEvents();
        clock_.start();
    }
    return !stop_;
}

// Only raises the flag; the computing loop learns of it from the result of its next Pump.
void BusyArea::RequestStop() {
    stop_ = true;
    emit stopRequested();
}

}  // namespace mivo
