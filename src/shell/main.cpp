// mivo: the workbench. The first argument names a project to open.
#include "blocks/block_library.h"
#include "shell/frequency_commands.h"
#include "shell/io_characteristic_commands.h"
#include "shell/main_form.h"
#include "shell/optimisation_commands.h"
#include "shell/phase_commands.h"
#include "shell/qt_user_interface.h"
#include "shell/result_commands.h"
#include "shell/synthesis_commands.h"
#include "widgets/qt_translations.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mivo 3.1"));
    mivo::InstallQtTranslations();
    mivo::InstallBlockLibrary();
    mivo::QtUserInterface userInterface;
    mivo::SetUserInterface(&userInterface);

    const QStringList arguments = QApplication::arguments();
    // An absolute path, so that the window's caption names the file wherever the program runs later.
    const QString project = arguments.size() > 1 ? QFileInfo(arguments.at(1)).absoluteFilePath() : QString();
    mivo::TMainForm window;
    mivo::InstallResultCommands(window);
    mivo::InstallPhaseCommands(window);
    mivo::InstallFrequencyCommands(window);
    mivo::InstallIoCharacteristicCommands(window);
    mivo::InstallOptimisationCommands(window);
    mivo::InstallSynthesisCommands(window);
    userInterface.bringForward = [&window](const mivo::ModelFault& fault) { window.BringForward(fault); };
    // Without a window manager "maximised" means nothing: the screen's size is taken first.
    if (const QScreen* screen = QApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    // Opened from the event loop, once the frame is on the screen: its questions and faults stand over it.
    if (!project.isEmpty()) QTimer::singleShot(0, &window, [&window, project] { window.OpenAtStart(project); });
    const int status = QApplication::exec();
    mivo::SetUserInterface(nullptr);
    return status;
}
