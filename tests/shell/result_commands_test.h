// Widget tests of the commands that open result windows.
#pragma once

#include "support/scripted_user_interface.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

namespace mivo {

class ResultCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void transientResponseRunsOnTheActiveEditor();
    void printingAndTheAboutBoxAreOffered();

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<testing::ScriptedUserInterface> ui_;
};

}  // namespace mivo
