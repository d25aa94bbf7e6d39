// Runs the widget tests of the workbench, offscreen.
#include "blocks/block_library.h"
#include "editor_window_test.h"
#include "main_window_test.h"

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
    return failures == 0 ? 0 : 1;
}
