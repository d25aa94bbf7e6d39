// The progress window: the run starts from a timer and pumps input at each progress report, so the
// workbench stays responsive without a second thread touching the schema.
#include "optimisation/ui/opt_form.h"

#include "optimisation/optimisation_state.h"
#include "optimisation/progress_estimate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace mivo {

// A magnifying glass circling over a computer, while the search goes on.
class SearchAnimation : public QWidget {
public:
    SearchAnimation() {
        setFixedSize(120, 72);
        setAccessibleName(QStringLiteral("Поиск"));
        timer_.setInterval(80);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // One circle takes 24 frames of 80 ms, about 1.9 s. During a run the timer fires only
            // while ReportProgress() pumps events.
            phase_ = (phase_ + 1) % kFrames;
            update();
        });
    }
    void Start() { timer_.start(); }
    void Stop() { timer_.stop(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF screen(30, 6, 60, 40);
        p.setPen(QPen(Qt::darkGray, 2));
        p.setBrush(QColor(0, 0, 128));
        p.drawRoundedRect(screen, 3, 3);
        p.setBrush(Qt::lightGray);
        p.drawRect(QRectF(52, 46, 16, 6));
        p.drawRoundedRect(QRectF(24, 52, 72, 12), 2, 2);
        const double angle = 2 * std::numbers::pi * phase_ / kFrames;
        // The lens moves on an ellipse about the middle of the screen rectangle, (60, 26); at
        // phase 6 its centre is (60, 36).
        const QPointF centre(60 + 18 * std::cos(angle), 26 + 10 * std::sin(angle));
        p.setPen(QPen(QColor(120, 80, 20), 4));
        // The handle starts about 9.9 from the centre, just outside the lens radius of 9.
        p.drawLine(centre + QPointF(7, 7), centre + QPointF(16, 16));
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(180, 220, 255, 160));
        p.drawEllipse(centre, 9, 9);
    }

private:
    static constexpr int kFrames = 24;
    QTimer timer_;
    int phase_ = 0;
};

// Only builds the window and arms a timer; `run` is called later, from Run(), once the event loop
// delivers the first timeout.
TOptForm::TOptForm(std::function<void(RunMonitor&)> run, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), run_(std::move(run)) {
    setWindowTitle(QStringLiteral("Оптимизация..."));
    // The dialog deletes itself on closing, so it must live on the heap and its pointer must not
    // be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    animation_ = new SearchAnimation;
    gauge_ = new QProgressBar;
    gauge_->setRange(0, kGaugeRange);
    gauge_->setValue(0);
    gauge_->setTextVisible(false);
    gauge_->setMinimumWidth(320);
    gauge_->setAccessibleName(QStringLiteral("Выполнено"));
    QPalette blue = gauge_->palette();
    blue.setColor(QPalette::Highlight, Qt::blue);
    gauge_->setPalette(blue);
    auto* remaining = new QLabel(QStringLiteral("Осталось времени:"));
    remaining->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    time_ = new QLabel(QString::fromUtf8(kUnknownRemainingTime));
    time_->setAccessibleName(QStringLiteral("Осталось времени:"));
    // Room for the longest text, so the window does not change size while it runs.
    time_->setMinimumWidth(time_->fontMetrics().horizontalAdvance(QString::fromUtf8(kTooLongRemainingTime)));
    cancel_ = new QPushButton(QStringLiteral("Отмена"));
    cancel_->setDefault(true);

    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(remaining, 1);
    timeRow->addWidget(time_);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(cancel_);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(animation_, 0, Qt::AlignHCenter);
    layout->addWidget(gauge_);
    layout->addLayout(timeRow);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The percentage is ignored because ReportProgress() reads the finer 0..1000 gauge from the
    // estimate in `monitor_`.
    monitor_.progress = [this](int) { return ReportProgress(); };
    start_ = new QTimer(this);
    start_->setInterval(10);
    connect(start_, &QTimer::timeout, this, &TOptForm::Run);
    connect(cancel_, &QPushButton::clicked, this, &TOptForm::Cancel);
    start_->start();
}

void TOptForm::Run() {
    // The timer repeats, and the run pumps events; left active, it would enter Run() again from
    // inside the run.
    start_->stop();
    running_ = true;
    animation_->Start();
    // Blocks until the search ends. Repaints and the cancel button are served only by the event
    // pumping in ReportProgress().
    run_(monitor_);
    // Cleared before accept(), since reject() and closeEvent() keep the window open while it is
    // set.
    running_ = false;
    animation_->Stop();
    accept();
}

// Only asks for the end: the window stays until `run_` returns and Run() accepts. Repeated calls,
// such as a second Escape, set the same values again.
void TOptForm::Cancel() {
    cancel_->setEnabled(false);
    animation_->Stop();
    cancelled_ = true;
    cancelRequested = 1;
}

// Called by the run after it has updated the estimate. Returning false makes the criterion set
// `cancelRequested` and leave its loop.
bool TOptForm::ReportProgress() {
    gauge_->setValue(monitor_.estimate.gauge());
    time_->setText(QString::fromStdString(monitor_.estimate.timeText()));
    // Several rounds let events posted while handling one round be served in the next.
    // `cancelled_` is read afterwards, so a click handled here counts in this same report.
    for (int i = 0; i < 11; ++i) QApplication::processEvents();
    return !cancelled_;
}

// Escape arrives here too; during a run it becomes a cancel rather than closing the window.
void TOptForm::reject() {
    if (running_) return Cancel();
    // Before the run starts there is nothing to keep: the window closes without running.
    start_->stop();
    QDialog::reject();
}

void TOptForm::closeEvent(QCloseEvent* event) {
    // Closing now could delete the dialog while `run_` is still using `monitor_`. Unlike Escape, a
    // close request is dropped without cancelling the run.
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TOptForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres within the area left free by task bars: on a free area of 1920 x 1040 at the origin,
    // a 400 x 200 window moves to (959 - 199, 519 - 99) = (760, 420).
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

}  // namespace mivo
