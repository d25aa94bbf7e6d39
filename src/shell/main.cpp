// mivo: the workbench. The first argument names a project to open.
#include "blocks/block_library.h"
#include "shell/main_form.h"
#include "shell/qt_user_interface.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mivo 3.1"));
    mivo::InstallBlockLibrary();
    mivo::QtUserInterface userInterface;
    mivo::SetUserInterface(&userInterface);

    const QStringList arguments = QApplication::arguments();
    mivo::TMainForm window(arguments.size() > 1 ? arguments.at(1) : QString());
    userInterface.bringForward = [&window](const mivo::ModelFault& fault) { window.BringForward(fault); };
    window.showMaximized();
    const int status = QApplication::exec();
    mivo::SetUserInterface(nullptr);
    return status;
}
