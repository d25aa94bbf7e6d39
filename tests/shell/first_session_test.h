// Widget tests of what a new user meets first: window room, busy windows, exit, questions, help.
#pragma once

#include "support/scripted_user_interface.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

namespace mivo {

class FirstSessionTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void resultWindowsKeepTheRoomOfTheFrame();
    void aComputingWindowRefusesItsCloseButtonAndStops();
    void exitWithAResultWindowOpenIsQuiet();
    void questionsStandOverTheMainWindowInRussian();
    void helpAskedFromADialogStandsAboveIt();

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace mivo
