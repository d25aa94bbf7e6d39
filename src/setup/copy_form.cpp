// The work runs in a thread; the window shows its steps, drives the slides and pauses it while asking.
#include "setup/copy_form.h"

#include "setup/setup_messages.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::setup {
namespace {

// Shows an installation while a worker thread carries it out. Showing the window starts the
// thread, which calls Step before going on; Step posts the text and gauge change to the window's
// thread and waits while a question is open. The flags paused_ and cancelled_ pass the user's
// answer to the worker under mutex_, with resumed_ to wake it. When the work ends, the worker
// posts Finish, which joins the thread and closes the window.
constexpr int kTickMs = 100;
constexpr int kSlideTicks = 100;

}  // namespace

TCopyForm::TCopyForm(Choice choice, Plan plan, DesktopPlaces places, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog),
      choice_(std::move(choice)),
      plan_(std::move(plan)),
      places_(std::move(places)),
      gauge_(new QProgressBar(this)),
      file_(new QLabel(this)),
      cancel_(new QPushButton(QStringLiteral("Отмена"), this)),
      timer_(new QTimer(this)) {
    setModal(true);
    setAccessibleName(QStringLiteral("Копирование файлов"));
    // One unit for each work step, matching the increment in Step.
    gauge_->setRange(0, WorkStepCount(plan_));
    gauge_->setValue(0);
    gauge_->setAccessibleName(QStringLiteral("Ход установки"));
    file_->setAccessibleName(QStringLiteral("Текущий файл"));
    file_->setMinimumWidth(480);
    cancel_->setAccessibleName(cancel_->text());
    connect(cancel_, &QPushButton::clicked, this, &TCopyForm::Cancel);
    connect(timer_, &QTimer::timeout, this, &TCopyForm::Tick);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(file_);
    layout->addWidget(gauge_);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
    setStyleSheet(QStringLiteral("TCopyForm { border: 1px solid palette(dark); }"));
}

// The pause is lifted along with the cancelling, or a worker waiting in Step would never wake and
// join() would hang. Destroying a thread that is still joinable would end the program.
TCopyForm::~TCopyForm() {
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
        paused_ = false;
    }
    resumed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void TCopyForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center().x() - width() / 2, area.bottom() - 24 - height());
    }
    // A window can be shown more than once; the work starts only the first time.
    if (worker_.joinable() || finished_) return;
    // The first slide comes with the work, the next ones every kSlideTicks ticks.
    Tick();
    timer_->start(kTickMs);
    worker_ = std::thread([this] {
        const WorkReport report =
            CarryOut(choice_, plan_, places_, [this](const WorkStep& step) { return Step(step); });
        // Queued, so that Finish runs in the window's thread: it joins the worker, which can't
        // join itself.
        QMetaObject::invokeMethod(
            this, [this, report] { Finish(report); }, Qt::QueuedConnection);
    });
}

// In the worker: shows the step and waits while the user is being asked whether to stop.
bool TCopyForm::Step(const WorkStep& step) {
    const QString text = QString::fromStdString(step.text);
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            file_->setText(text);
            gauge_->setValue(gauge_->value() + 1);
        },
        Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    resumed_.wait(lock, [this] { return !paused_; });
    return !cancelled_;
}

void TCopyForm::Tick() {
    // The counter starts at 0, so the first call emits at once; after that, 100 calls only count
    // down.
    if (countdown_-- > 0) return;
    countdown_ = kSlideTicks;
    emit NextSlide();
}

void TCopyForm::Cancel() {
    {
        std::lock_guard lock(mutex_);
        if (finished_) return;
        paused_ = true;
    }
    // Slides stand still while the question is open; countdown_ keeps its value.
    timer_->stop();
    const bool stop = AskYesNo(this, QStringLiteral("Внимание"), QStringLiteral("Прервать установку?"));
    {
        std::lock_guard lock(mutex_);
        // A yes only sets the flag: Step then returns false to the worker, and Finish closes the
        // window.
        cancelled_ = stop;
        paused_ = false;
    }
    resumed_.notify_all();
    if (!stop) timer_->start(kTickMs);
}

// Escape and closing the window arrive here, so they ask too and don't close it under a running
// worker.
void TCopyForm::reject() { Cancel(); }

void TCopyForm::Finish(const WorkReport& report) {
    worker_.join();
    report_ = report;
    finished_ = true;
    timer_->stop();
    if (report_.completed) {
        gauge_->setValue(gauge_->maximum());
        // A last look at the full gauge before the finish page.
        QTimer::singleShot(1000, this, &QDialog::accept);
    } else {
        // done() and not reject(), which is overridden to ask the user.
        done(QDialog::Rejected);
    }
}

}  // namespace mivo::setup
