// Widget tests of the editors that a right click opens on the fuzzy and network blocks of the samples.
#pragma once

#include "support/scripted_user_interface.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

namespace mivo {

class BlockEditorsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fuzzyBlockOpensItsEditorAndKeepsItsOutputSide();
    void networkBlockOpensItsEditorAndTrainsInIt();

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<testing::ScriptedUserInterface> ui_;
};

}  // namespace mivo
