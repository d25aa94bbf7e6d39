// Dropping input to other windows while a page runs.
#include "widgets/input_guard.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

namespace mivo {

InputGuard::InputGuard(QWidget& window) : window_(&window) { qApp->installEventFilter(this); }

InputGuard::~InputGuard() { qApp->removeEventFilter(this); }

bool InputGuard::Inside(const QObject* object) const {
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (!widget || !window_) return false;
    // The window, what it holds and its own popups and dialogs.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == window_) return true;
    // A message shown meanwhile (the run's arithmetic fault) must be answerable.
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && widget->window() == modal) return true;
    // The frame of its sub-window, whose close button asks it to stop; a maximised frame has its
    // buttons in the corners of the main window's menu bar.
    const auto* frame = qobject_cast<const QMdiSubWindow*>(window_->parentWidget());
    if (!frame) return false;
    if (widget == frame) return true;
    if (!frame->isMaximized()) return false;
    const auto* main = qobject_cast<const QMainWindow*>(frame->window());
    const auto* bar = main ? qobject_cast<const QMenuBar*>(main->menuWidget()) : nullptr;
    if (!bar) return false;
    for (const Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
        if (const QWidget* controls = bar->cornerWidget(corner);
            controls && (widget == controls || controls->isAncestorOf(widget)))
            return true;
    return false;
}

bool InputGuard::eventFilter(QObject* watched, QEvent* event) {
    // Window system events reach the native window first and its widgets after; only closing is
    // decided there: the window's own close asks it to stop, any other (the main window's) waits.
    if (auto* native = qobject_cast<QWindow*>(watched)) {
        if (event->type() != QEvent::Close || !window_) return false;
        return !(window_->isWindow() && native == window_->windowHandle());
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::Drop: return !Inside(watched);
    case QEvent::Close:
        // Closing another window, the main window above all, would destroy the schema being run.
        return event->spontaneous() && !Inside(watched);
    default: return false;
    }
}

}  // namespace mivo
