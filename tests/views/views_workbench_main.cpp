// Runs the tests of projects opened and run in the main window, offscreen.
#include "blocks/block_library.h"
#include "workbench_runs_test.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

int main(int argc, char** argv) {
    // The main window reads and writes its settings file: a private one, not the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication application(argc, argv);
    mivo::InstallBlockLibrary();
    mivo::WorkbenchRunsTest runs;
    return QTest::qExec(&runs, argc, argv) == 0 ? 0 : 1;
}
