// Running pages from the event loop and holding the window open while one runs.
#include "views/paged_study_window.h"

#include "widgets/busy_area.h"
#include "widgets/help_window.h"
#include "widgets/logic/settings.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace mivo {

// Starts the first page from the event loop after the first show and further ones through
// NextPage, all by way of RunPage. The busy_ flag guards the whole run: it turns away a second run
// and holds off closing. Derived windows supply the work and the switching of commands.
PagedStudyWindow::PagedStudyWindow(int helpContext, QWidget* parent)
    : QWidget(parent), helpContext_(helpContext), busyArea_(new BusyArea(*this)) {}

QPushButton* PagedStudyWindow::ToolButton(const QString& text, const QString& hint) {
    auto* button = new QPushButton(text);
    button->setToolTip(hint);
    button->setAccessibleName(text);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(workbenchSettings.flatButtons);
    return button;
}

QHBoxLayout* PagedStudyWindow::ToolRow(std::initializer_list<QPushButton*> buttons) {
    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(4, 2, 4, 2);
    for (QPushButton* button : buttons) tools->addWidget(button);
    tools->addSpacing(12);
    tools->addWidget(busyArea_, 1);
    tools->addStretch();
    return tools;
}

void PagedStudyWindow::NextPage() { RunPage(); }

void PagedStudyWindow::RunPage() {
    // A request made while a page runs is dropped, not queued.
    if (busy_) return;
    busy_ = true;
    EnableCommands(false);
    busyArea_->Start();
    RunOnePage();
    // Cleared before pageDone is emitted, so that a slot may ask for the next page directly.
    busy_ = false;
    EnableCommands(true);
    busyArea_->Finish();
    emit pageDone();
}

void PagedStudyWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again whenever the window is hidden and shown; only the first one starts a
    // page.
    if (started_) return;
    started_ = true;
    // Computed from the event loop once the window is on the screen, never inside a paint.
    QTimer::singleShot(0, this, &PagedStudyWindow::RunPage);
}

void PagedStudyWindow::closeEvent(QCloseEvent* event) {
    if (busy_) {
        // The close is refused, not postponed: after the run has stopped the user has to close
        // again.
        busyArea_->RequestStop();
        event->ignore();
        return;
    }
    event->accept();
}

void PagedStudyWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) return ShowHelp(helpContext_);
    QWidget::keyPressEvent(event);
}

}  // namespace mivo
