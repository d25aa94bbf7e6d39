// mivo: the workbench. The first argument names a project to open.
#include "blocks/block_library.h"
#include "shell/main_form.h"
#include "shell/qt_user_interface.h"
#ifdef MIVO_WITH_VIEWS
#include "shell/result_commands.h"
#endif

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mivo 3.1"));
    mivo::InstallBlockLibrary();
    mivo::QtUserInterface userInterface;
    mivo::SetUserInterface(&userInterface);

    const QStringList arguments = QApplication::arguments();
    // An absolute path, so that the window's caption names the file wherever the program runs later.
    const QString project = arguments.size() > 1 ? QFileInfo(arguments.at(1)).absoluteFilePath() : QString();
    mivo::TMainForm window(project);
#ifdef MIVO_WITH_VIEWS
    mivo::InstallResultCommands(window);
#endif
    userInterface.bringForward = [&window](const mivo::ModelFault& fault) { window.BringForward(fault); };
    // Without a window manager "maximised" means nothing: the screen's size is taken first.
    if (const QScreen* screen = QApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    const int status = QApplication::exec();
    mivo::SetUserInterface(nullptr);
    return status;
}
