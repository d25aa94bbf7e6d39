// Widget tests of the synthesis menu's commands.
#pragma once

#include "support/scripted_user_interface.h"
#include "widget_test_support.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

namespace mivo {

class SynthesisCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void itemsFollowTheEditorAndOpenTheirDialogs();
    void structureFromWOpensAnEditorWithThatFraction();
    void regulatorOpensAnEditorBehindAComparison();
    void generatedFileIsTheOneOfTheBatchCommand();

private:
    // The standard output of mivo-batch with `arguments`; a failing run fails the test.
    QString Batch(const QStringList& arguments);

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<testing::ScriptedUserInterface> ui_;
    std::unique_ptr<testing::ScriptedPrompts> prompts_;
};

}  // namespace mivo
