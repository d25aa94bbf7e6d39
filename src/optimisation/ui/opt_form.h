// The progress window "Оптимизация..." (TOptForm): runs one search and shows how much is done and how
// long the rest will take.
#pragma once

#include "optimisation/simulation_criterion.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace mivo {

class TOptForm : public QDialog {
    Q_OBJECT
public:
    // `run` is called once, 10 ms after the window opens, with the monitor whose reports the window
    // shows; the window closes when it returns.
    explicit TOptForm(std::function<void(RunMonitor&)> run, QWidget* parent = nullptr);

    QProgressBar* gauge() const { return gauge_; }
    QLabel* timeText() const { return time_; }
    QPushButton* cancelButton() const { return cancel_; }
    bool running() const { return running_; }

    // While the search runs, closing means cancelling; the window closes when the search has ended.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Run();
    void Cancel();
    bool ReportProgress();

    std::function<void(RunMonitor&)> run_;
    RunMonitor monitor_;
    QTimer* start_;
    class SearchAnimation* animation_;
    QProgressBar* gauge_;
    QLabel* time_;
    QPushButton* cancel_;
    bool running_ = false;
    bool cancelled_ = false;
};

}  // namespace mivo
