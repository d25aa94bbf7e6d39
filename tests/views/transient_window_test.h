// The transient window and its setup dialog, driven offscreen.
#pragma once

#include <QObject>

namespace mivo {

// Qt Test finds these private slots through the meta-object and runs them in declaration order,
// calling init() before each test, so that every test can start from freshly set state.
class TransientWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstOrderLoopRunsExportsAndContinues();
    void pictureHasTheCurvesColourWhereItShouldBe();
    void cancelStopsAtTheNextProgressReport();
    void exportItemsKeepTheirPointsAfterTheShownOnesChange();
    void faultsOfThePreparationOpenNoWindow();
    void setupDialogChecksItsFieldsInOrder();
    void reopenedSetupFixesTheStepAndTheRecordedPoints();
    void colourGridPicksWithTheKeyboard();
    void zoomBarsAndReadoutFollowTheMouse();
    void readoutTextsFitTheirPanels();
};

}  // namespace mivo
