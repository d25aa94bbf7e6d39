// Runs the widget tests of the workbench, offscreen.
#include "block_editors_test.h"
#include "blocks/block_library.h"
#include "editor_window_test.h"
#include "first_session_test.h"
#include "graph_editors_test.h"
#include "main_window_test.h"
#include "phase_window_test.h"
#include "result_commands_test.h"
#include "synthesis_commands_test.h"
#include "widgets/qt_translations.h"

#include <QApplication>
#include <QTest>

// Runs eight test classes one after another in one process, under a single QApplication that has
// to exist before any widget is made. The block library and Qt's translations are installed ahead
// of the first test object. Each test object lives in its own block, so it is destroyed before the
// next one is built. The failure counts returned by qExec are added up, so a failing class does
// not stop the later ones.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    mivo::InstallBlockLibrary();
    // Qt's own buttons in Russian, as the workbench shows them.
    if (!mivo::InstallQtTranslations()) {
        qCritical("Qt's Russian translations are missing: install qt6-translations-l10n");
        return 1;
    }
    int failures = 0;
    {
        mivo::EditorWindowTest editor;
        failures += QTest::qExec(&editor, argc, argv);
    }
    {
        mivo::GraphEditorsTest graphEditors;
        failures += QTest::qExec(&graphEditors, argc, argv);
    }
    {
        mivo::MainWindowTest main;
        failures += QTest::qExec(&main, argc, argv);
    }
    {
        mivo::PhaseWindowTest phase;
        failures += QTest::qExec(&phase, argc, argv);
    }
    {
        mivo::ResultCommandsTest results;
        failures += QTest::qExec(&results, argc, argv);
    }
    {
        mivo::SynthesisCommandsTest synthesis;
        failures += QTest::qExec(&synthesis, argc, argv);
    }
    {
        mivo::FirstSessionTest firstSession;
        failures += QTest::qExec(&firstSession, argc, argv);
    }
    {
        mivo::BlockEditorsTest blocks;
        failures += QTest::qExec(&blocks, argc, argv);
    }
    // The sum becomes 0 or 1 because a POSIX exit status keeps just eight bits: 256 failures would
    // read as success.
    return failures == 0 ? 0 : 1;
}
