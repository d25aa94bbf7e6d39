// Runs the widget tests of the workbench, offscreen.
#include "blocks/block_library.h"
#include "editor_window_test.h"
#include "main_window_test.h"
#ifdef MIVO_WITH_VIEWS
#include "result_commands_test.h"
#endif

#include <QApplication>
#include <QTest>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    mivo::InstallBlockLibrary();
    int failures = 0;
    {
        mivo::EditorWindowTest editor;
        failures += QTest::qExec(&editor, argc, argv);
    }
    {
        mivo::MainWindowTest main;
        failures += QTest::qExec(&main, argc, argv);
    }
#ifdef MIVO_WITH_VIEWS
    {
        mivo::ResultCommandsTest results;
        failures += QTest::qExec(&results, argc, argv);
    }
#endif
    return failures == 0 ? 0 : 1;
}
