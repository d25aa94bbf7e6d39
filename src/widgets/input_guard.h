// While a window computes a page and pumps its input, no other window may change or close what it
// runs: user input to anything outside the window is dropped until the guard goes.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace mivo {

class InputGuard : public QObject {
public:
    explicit InputGuard(QWidget& window);
    ~InputGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Inside(const QObject* object) const;
    QPointer<QWidget> window_;
};

}  // namespace mivo
