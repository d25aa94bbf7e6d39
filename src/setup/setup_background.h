// The installer's background: a frameless window over the whole screen with the package's name.
#pragma once

#include <QWidget>

namespace mivo::setup {

class TSetupBackground : public QWidget {
    Q_OBJECT
public:
    TSetupBackground();
    // The window brought to the front whenever the background is activated, while it is open.
    void SetWizard(QWidget* wizard) { wizard_ = wizard; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void RaiseWizard();

    QWidget* wizard_ = nullptr;
};

}  // namespace mivo::setup
