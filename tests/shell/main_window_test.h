// Widget tests of the main window.
#pragma once

#include "support/scripted_user_interface.h"
#include "widget_test_support.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

namespace mivo {

// Holds the fixture and the cases of the main window's tests: Qt Test runs the private slots one
// after another as tests, except init() and cleanup(), which it calls before and after each.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paletteHasItsTabsAndPlacesTheChosenType();
    void paletteScrollsWhenTheButtonsDoNotFit();
    void newWindowReplacesAnUntouchedUntitledOne();
    void commandsFollowTheEditorAndTheSelection();
    void analysesAreEnabledOnceInstalledAndRunOnTheActiveEditor();
    void saveAndReopenGiveTheSameBytes();
    void aProjectThatFailsToOpenIsNotBoundToItsWindow();
    void recentFilesAndSettingsSurviveARestart();
    void settingsFileIsWrittenInCodePage1251();
    void analysisFaultSelectsTheFaultyCell();
    void macroBodiesAreFoundAmongTheEditorsOrOpened();
    void helpOpensTopicsByContextNumber();
    void screenshotOfTheWorkbench();

private:
    // Being declared first, the folder is destroyed last: members still held when the object goes
    // are released in reverse order.
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<testing::ScriptedUserInterface> ui_;
    std::unique_ptr<testing::ScriptedPrompts> prompts_;
};

}  // namespace mivo
