// Widget tests of the windows that a right click opens on the point-table and modulator blocks: the graph
// editor and the pulse modulators' dialogs.
#pragma once

#include "support/scripted_user_interface.h"

#include <QObject>

#include <memory>

namespace mivo {

class GraphEditorsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void drawnTableIsWhatTheBlockSimulates();
    void functionGeneratorEditsOverTime();
    void editingModesMirrorsAndClipboard();
    void displayModeRefusesEditing();
    void fieldDialogRefusesEmptyRanges();
    void hugeFieldDrawsAndTextFileRoundTrips();
    void pwmDialogChecksInOrderAndKeepsCancel();
    void fimDialogAgreesWithTheRun();

private:
    std::unique_ptr<testing::ScriptedUserInterface> ui_;
};

}  // namespace mivo
