// What the windows of a time-domain study share: they run their study page by page from the event loop,
// the first page once the window is on the screen; while a page runs, their commands are off and the
// window does not close (trying asks the run to stop).
#pragma once

#include <QWidget>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;

namespace mivo {

class BusyArea;

class PagedStudyWindow : public QWidget {
    Q_OBJECT
public:
    // A page is being computed or drawn.
    bool busy() const { return busy_; }
    // "Далее": the next page from the state reached.
    void NextPage();

signals:
    // A page was run and drawn.
    void pageDone();

protected:
    // F1 opens help topic `helpContext`.
    PagedStudyWindow(int helpContext, QWidget* parent);

    // The strip shown while a page runs.
    BusyArea* busyArea() const { return busyArea_; }
    // A button of the tool row: named by its caption, taking no focus, flat when the settings say so.
    static QPushButton* ToolButton(const QString& text, const QString& hint);
    // The tool row: `buttons`, then the busy strip.
    QHBoxLayout* ToolRow(std::initializer_list<QPushButton*> buttons);
    // Runs one page, with the busy strip shown, and draws it.
    virtual void RunOnePage() = 0;
    // Turns the window's own commands on or off.
    virtual void EnableCommands(bool enabled) = 0;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RunPage();

    const int helpContext_;
    BusyArea* busyArea_;
    bool busy_ = false;
    bool started_ = false;
};

}  // namespace mivo
