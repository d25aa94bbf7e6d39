// The help window.
#include "widgets/help_window.h"

#include "widgets/logic/help_topics.h"
#include "widgets/logic/settings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo {
namespace {

QPointer<THelpForm> helpWindow;

}  // namespace

THelpForm::THelpForm(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("Справка"));
    setAttribute(Qt::WA_DeleteOnClose);
    // An open help window does not keep the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_->setOpenLinks(true);
    browser_->setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(560, 480);
}

void THelpForm::ShowTopic(int context) {
    const std::string file = HelpTopicFile(context, HelpFolders());
    currentFile_ = QString::fromStdString(file);
    if (file.empty()) {
        browser_->setPlainText(QStringLiteral("Справка не найдена."));
        return;
    }
    browser_->setSource(QUrl::fromLocalFile(currentFile_));
}

std::vector<std::string> HelpFolders() {
    std::vector<std::string> folders;
    if (!workbenchSettings.exeFolder.empty()) folders.push_back(workbenchSettings.exeFolder + "help");
    // An installed tree keeps the topics beside the programs' folder.
    folders.push_back(QCoreApplication::applicationDirPath().toStdString() + "/../share/mivo/help");
    folders.push_back(MIVO_HELP_DIR);
    return folders;
}

void ShowHelp(int context) {
    if (!helpWindow) helpWindow = new THelpForm();
    // Asked from a modal dialog, the window belongs to it: it then stands above the dialog and takes
    // input, which the dialog's modality would refuse to any other window. It stands alone again
    // once the dialog is done, rather than going with it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != helpWindow->parentWidget()) {
        helpWindow->setParent(modal, Qt::Window);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            QObject::connect(
                dialog, &QDialog::finished, helpWindow,
                [] {
                    helpWindow->setParent(nullptr, Qt::Window);
                    helpWindow->show();
                },
                Qt::SingleShotConnection);
    }
    helpWindow->ShowTopic(context);
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}

THelpForm* HelpWindow() { return helpWindow; }

}  // namespace mivo
