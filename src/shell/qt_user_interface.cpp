// Message boxes over the active window.
#include "shell/qt_user_interface.h"

#include "shell/analysis_error_window.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

namespace mivo {
namespace {

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The active window, or before the window manager has activated the frame (a question while the
// project named at start opens) the frame itself, so that no message stands alone on the desktop.
QWidget* MessageParent() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && qobject_cast<QMainWindow*>(widget)) return widget;
    return nullptr;
}

}  // namespace

void QtUserInterface::ShowMessage(std::string_view text, MessageKind kind) {
    QWidget* parent = MessageParent();
    switch (kind) {
    case MessageKind::Information: QMessageBox::information(parent, QStringLiteral("Mivo 3.1"), ToQString(text)); break;
    case MessageKind::Warning: QMessageBox::warning(parent, QStringLiteral("внимание"), ToQString(text)); break;
    case MessageKind::Error: QMessageBox::critical(parent, QStringLiteral("ошибка"), ToQString(text)); break;
    }
}

void QtUserInterface::ShowCaptionedMessage(std::string_view caption, std::string_view text, MessageKind kind) {
    const QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                                   : kind == MessageKind::Warning ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    QMessageBox box(icon, ToQString(caption), ToQString(text), QMessageBox::Ok, MessageParent());
    box.exec();
}

bool QtUserInterface::AskYesNo(std::string_view question) {
    return QMessageBox::question(MessageParent(), QStringLiteral("внимание"), ToQString(question),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtUserInterface::ShowAnalysisError(const ModelFault& fault) {
    if (bringForward) bringForward(fault);
    TForm1 window(MessageParent(), fault.code);
    window.exec();
}

}  // namespace mivo
