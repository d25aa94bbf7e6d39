// The copy window: the gauge, the file being worked on and "Отмена", over the wizard while the work runs.
#pragma once

#include "setup/logic/work.h"

#include <QDialog>

#include <condition_variable>
#include <mutex>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace mivo::setup {

class TCopyForm : public QDialog {
    Q_OBJECT
public:
    // The work of `plan` runs in a thread of its own once the window is shown.
    TCopyForm(Choice choice, Plan plan, DesktopPlaces places, QWidget* parent);
    ~TCopyForm() override;

    const WorkReport& Report() const { return report_; }
    bool Cancelled() const { return cancelled_; }

signals:
    // Every 10 s of work the wizard shows its next slide.
    void NextSlide();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    bool Step(const WorkStep& step);
    void Tick();
    void Cancel();
    void Finish(const WorkReport& report);

    Choice choice_;
    Plan plan_;
    DesktopPlaces places_;
    WorkReport report_;
    QProgressBar* gauge_;
    QLabel* file_;
    QPushButton* cancel_;
    QTimer* timer_;
    int countdown_ = 0;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable resumed_;
    bool paused_ = false;
    bool cancelled_ = false;
    bool finished_ = false;
};

}  // namespace mivo::setup
