// Widget tests of the result commands that open their own windows: the phase portrait (its command,
// setup dialog and window) and the input-output characteristic.
#pragma once

#include "support/scripted_user_interface.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

namespace mivo {

class PhaseWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shiftF9OpensThePortraitAfterItsDialog();
    void setupDialogRefusesEmptyRanges();
    void ioCharacteristicShowsTheMeasuredTable();

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<testing::ScriptedUserInterface> ui_;
};

}  // namespace mivo
