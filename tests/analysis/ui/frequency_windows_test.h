// Widget tests of the frequency-domain windows opened from the main window's commands.
#pragma once

#include "support/scripted_user_interface.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

namespace mivo {

class TMainForm;
class TMDIChild;

class FrequencyWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void contourListsNameTheMarkedPoints();
    void commandsFollowTheActiveEditor();
    void transferFunctionShowsBothForms();
    void characteristicsShowTheContoursRanges();
    void hodographReportsAStableLoop();
    void hodographFindsTheRelaysCycle();
    void popovLineIsFoundForALinearSector();

private:
    // The open loop 1/s * 1/(s+1) * 0.5/(0.5s+1) = 1/(s(s+1)(s+2)) in a new editor: A at the step's
    // output, B at the last link's output.
    TMDIChild* ThirdOrderEditor(TMainForm& form);
    // The same plant in a negative loop behind a nonlinear block of `nonlinearType`: A on the error
    // line, B at the plant's output.
    TMDIChild* LoopEditor(TMainForm& form, int nonlinearType);

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<testing::ScriptedUserInterface> ui_;
};

}  // namespace mivo
