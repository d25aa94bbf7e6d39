// Widget tests of the editor window.
#pragma once

#include "support/scripted_user_interface.h"
#include "widget_test_support.h"

#include <QObject>

#include <memory>

namespace mivo {

// Lists the editor window tests as private slots, which Qt Test finds through the meta-object and
// runs one by one. It recognises init() and cleanup() by name and calls them around each test, so
// renaming either would turn it into a test and leave the others without their set-up.
class EditorWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void doubleClickPlacesAndDeletes();
    void rightDragDrawsAStraightenedLine();
    void refusedLineChangesNothing();
    void keyboardLineWithSpace();
    void drawLoopMarkPointsAndCompile();
    void propertiesDialogSetsParameters();
    void refusedFieldThenCancelLeavesTheBlock();
    void cutAndPasteARegion();
    void dragMovesTheSelectionOrPutsItBack();
    void dragIntoAnotherEditorMovesBetweenSchemas();
    void commentsAreInsertedEditedAndRemoved();
    void contextMenusOfCellsAndSelections();
    void resultWindowsAreClosedOnlyWhenTheUserAgrees();
    void closePromptKeepsOrClosesTheWindow();
    void undoAndRedoStepThroughEveryEdit();
    void macroDialogKeepsTheNamesWithinTheirCapacity();
    void parameterControlChoosesAParameterOfItsTarget();
    void pictureOfTheWholeFieldIsBounded();

private:
    // Exists only from init() to cleanup().
    std::unique_ptr<testing::ScriptedUserInterface> ui_;
};

}  // namespace mivo
