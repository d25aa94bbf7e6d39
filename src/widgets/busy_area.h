// The strip a computing window shows while a page runs or draws: "Расчет...", a progress bar and
// "Отмена"; meanwhile input outside the window is dropped and the event loop runs now and then.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <memory>

class QProgressBar;
class QPushButton;

namespace mivo {

class InputGuard;

class BusyArea : public QWidget {
    Q_OBJECT
public:
    // Guards `window`, of which the strip is a part.
    explicit BusyArea(QWidget& window);
    ~BusyArea() override;

    bool running() const { return guard_ != nullptr; }
    // Shows the strip at 0 % with the stop request cleared, and guards the window until Finish.
    void Start();
    void Finish();
    // Shows `percent`, reports it, then processes pending input at most every 15 ms. False once a stop
    // was requested ("Отмена" or RequestStop).
    bool Pump(int percent);
    void RequestStop();

    QPushButton* cancelButton() const { return cancel_; }

signals:
    void progressed(int percent);
    // "Отмена" was pressed or a stop requested.
    void stopRequested();

private:
    QWidget& window_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    bool stop_ = false;
    QElapsedTimer clock_;
    std::unique_ptr<InputGuard> guard_;
};

}  // namespace mivo
