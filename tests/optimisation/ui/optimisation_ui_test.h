// The fixture of the optimisation window tests: an application, scripted messages, fresh program data.
#pragma once

#include "blocks/block_library.h"
#include "model/project_file.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "optimisation/optimisation_state.h"
#include "support/scripted_user_interface.h"
#include "widgets/logic/settings.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace mivo::testing {

// Sets up one Qt application and the block library for the whole suite, then puts the global
// optimisation state back to its defaults before each test, so that no test starts with another's
// items or settings. Tests that open a modal dialog pass their actions to WhenShown, which runs
// them from the dialog's own event loop. Button finds what to press there.
inline const std::string kSampleProject = std::string(MIVO_EXAMPLES_DIR) + "/integral_tuning.mv";

class OptimisationUiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv, so these are statics that live as long
        // as it does.
        static int argc = 1;
        static char name[] = "optimisation_ui_tests";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
        InstallBlockLibrary();
    }
    void SetUp() override {
        optItems.fill({});
        optItemCount = 0;
        optimisationSettings = {};
        workbenchSettings = {};
        errorPoint = 0;
        networkMode = 0;
        cancelRequested = 0;
        evaluationCount = 0;
    }

    // Runs `step` once the modal dialog that `open` shows is up, then lets `open` return.
    template <typename Dialog>
    static void WhenShown(const std::function<void()>& open, const std::function<void(Dialog&)>& step) {
        bool reached = false;
        // The timer can fire only when an event loop runs, here the one the modal dialog starts
        // inside open(), so it must be queued first.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            reached = true;
            step(*dialog);
            // A step may have closed the dialog itself; if not, rejecting it ends the loop that
            // open() waits in.
            if (dialog->isVisible()) dialog->reject();
        });
        open();
        EXPECT_TRUE(reached);
    }

    // The text must match exactly, including an & that marks a shortcut; without a match the
    // result is null.
    static QPushButton* Button(QWidget& dialog, const QString& text) {
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }

    ScriptedUserInterface ui;
};

}  // namespace mivo::testing
