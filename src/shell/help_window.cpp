// The help window.
#include "shell/help_window.h"

#include "shell/logic/help_topics.h"
#include "shell/logic/settings.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo {
namespace {

// Keeps at most one help window through this pointer. Closing the window deletes it, which resets
// the QPointer to null, so the next ShowHelp creates a new one; while it is open, ShowHelp reuses
// it for the new topic and raises it.
QPointer<THelpForm> helpWindow;

}  // namespace

THelpForm::THelpForm(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("Справка"));
    setAttribute(Qt::WA_DeleteOnClose);
    // An open help window does not keep the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_->setOpenLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(560, 480);
}

void THelpForm::ShowTopic(int context) {
    const std::string file = HelpTopicFile(context, HelpFolders());
    // Stored before the check, so a missing topic leaves the current file empty instead of naming
    // the previous one.
    currentFile_ = QString::fromStdString(file);
    if (file.empty()) {
        browser_->setPlainText(QStringLiteral("Справка не найдена."));
        return;
    }
    browser_->setSource(QUrl::fromLocalFile(currentFile_));
}

std::vector<std::string> HelpFolders() {
    std::vector<std::string> folders;
    // "help" is appended directly, so exeFolder must end with a separator. This folder is listed
    // ahead of the built-in one.
    if (!workbenchSettings.exeFolder.empty()) folders.push_back(workbenchSettings.exeFolder + "help");
    folders.push_back(MIVO_HELP_DIR);
    return folders;
}

void ShowHelp(int context) {
    if (!helpWindow) helpWindow = new THelpForm();
    helpWindow->ShowTopic(context);
    helpWindow->show();
    helpWindow->raise();
}

// Null when no help window is open.
THelpForm* HelpWindow() { return helpWindow; }

}  // namespace mivo
