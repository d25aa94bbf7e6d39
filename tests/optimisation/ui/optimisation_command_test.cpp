// The command "&Оптимизация" in a real workbench on the sample integral-tuning project: it needs an
// editor, ends where mivo-batch ends with the same settings, and a cancel leaves the schema as the run
// left it, neither marked changed nor recorded for undo.
#include "optimisation_ui_test.h"

#include "model/compiler.h"
#include "model/macro_block.h"
#include "model/part.h"
#include "model/run.h"
#include "optimisation/marked_parameters.h"
#include "optimisation/optimisation_run.h"
#include "optimisation/ui/opt_form.h"
#include "optimisation/ui/optimize_dlg.h"
#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "shell/optimisation_commands.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>

namespace mivo::testing {
namespace {

constexpr int kCol = 4, kRow = 0;  // the integrator whose gain is tuned

class OptimisationCommandTest : public OptimisationUiTest {
protected:
    void SetUp() override {
        OptimisationUiTest::SetUp();
        qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toUtf8());
    }

    // The workbench with the sample open, its gain marked as the property dialog marks it.
    TMDIChild* OpenSample(TMainForm& form) {
        form.show();
        TMDIChild* editor = form.OpenPath(QString::fromStdString(kSampleProject));
        if (editor) Gain(editor->schema()).optMask = 1;
        return editor;
    }
    static ParamBlock& Gain(Schema& schema) { return dynamic_cast<ParamBlock&>(*schema.At(kCol, kRow)); }

    // In the dialog: horizon 30 s, the gain's range [0.1, 1.9] on a linear scale, the plain squared error
    // by coordinate descent; then `run`, which clicks "Оптимизация".
    void RunFromDialog(TMainForm& form, const std::function<void(TOptimizeDlg&)>& run) {
        WhenShown<TOptimizeDlg>([&] { form.actions().synthesis[4]->trigger(); },
                                [&](TOptimizeDlg& dialog) {
                                    ASSERT_EQ(optItemCount, 1);
                                    optItems[0].rangeType = kLinearRange;
                                    optItems[0].lower = 0.1;
                                    optItems[0].upper = 1.9;
                                    optimisationSettings.criterion = kSquaredError;
                                    optimisationSettings.method = kCoordinateDescent;
                                    dialog.horizonEdit()->setText(QStringLiteral("30"));
                                    dialog.pointList()->setCurrentRow(0);
                                    run(dialog);
                                });
    }

    QTemporaryDir folder;
};

TEST_F(OptimisationCommandTest, EndsWhereTheBatchCommandEnds) {
    TMainForm form;
    QAction* command = form.actions().synthesis[4];
    InstallOptimisationCommands(form);
    for (QMdiSubWindow* window : form.mdiArea()->subWindowList()) window->close();
    form.RefreshCommands();
    EXPECT_FALSE(command->isEnabled());  // no editor
    TMDIChild* editor = OpenSample(form);
    ASSERT_TRUE(editor);
    form.RefreshCommands();
    EXPECT_TRUE(command->isEnabled());

    RunFromDialog(form, [](TOptimizeDlg& dialog) { dialog.runButton()->click(); });
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
    const double tuned = Gain(editor->schema()).params[0];

    const QString out = folder.path() + QStringLiteral("/tuned.mv");
    QProcess batch;
    batch.start(QStringLiteral(MIVO_BATCH),
                {QStringLiteral("optimise"), QString::fromStdString(kSampleProject), QStringLiteral("--point"),
                 QStringLiteral("A"), QStringLiteral("--horizon"), QStringLiteral("30"), QStringLiteral("--param"),
                 QStringLiteral("4,0,0,0.1,1.9"), QStringLiteral("--method"), QStringLiteral("coordinate"),
                 QStringLiteral("--criterion"), QStringLiteral("0"), QStringLiteral("--out"), out});
    ASSERT_TRUE(batch.waitForFinished(120000));
    ASSERT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();
    auto expected = NewSchema();
    ASSERT_EQ(ReadProject(*expected, out.toStdString()), ProjectRead::Ok);
    EXPECT_EQ(tuned, Gain(*expected).params[0]);
    EXPECT_NE(tuned, 1.0);  // it moved from the sample's value

    // The run is no edit: the schema is not marked changed and nothing can be undone.
    EXPECT_EQ(editor->schema().modified, 0);
    EXPECT_EQ(editor->history().ToUndo(), nullptr);
    editor->schema().modified = 0;
}

TEST_F(OptimisationCommandTest, CancelLeavesTheValuesTheRunLeft) {
    // What the search leaves when cancelled at its first progress report.
    auto reference = NewSchema();
    ASSERT_EQ(ReadProject(*reference, kSampleProject), ProjectRead::Ok);
    Gain(*reference).optMask = 1;
    ASSERT_FALSE(CompileForRun(*reference));
    ASSERT_FALSE(ChooseStep(*reference));
    FillOptItems(ListMarkedParameters(*reference));
    optItems[0] = {kLinearRange, optItems[0].target, 0.1, 1.9};
    optimisationSettings.criterion = kSquaredError;
    endTime = 30.0;
    errorPoint = 0;
    RunMonitor stopAtOnce;
    stopAtOnce.progress = [](int) { return false; };
    ASSERT_TRUE(RunOptimisation(*reference, stopAtOnce).cancelled);
    const double left = Gain(*reference).params[0];
    ReleaseMacroCopies(*reference);
    optItems.fill({});
    optimisationSettings = {};

    TMainForm form;
    InstallOptimisationCommands(form);
    TMDIChild* editor = OpenSample(form);
    ASSERT_TRUE(editor);
    bool cancelled = false, dialogStayed = false;
    RunFromDialog(form, [&](TOptimizeDlg& dialog) {
        // Pressed "Отмена" at the first report of the run.
        std::function<void()> press = [&] {
            auto* progress = qobject_cast<TOptForm*>(QApplication::activeModalWidget());
            if (!progress || !progress->running()) return QTimer::singleShot(0, press);
            progress->cancelButton()->click();
            cancelled = true;
        };
        QTimer::singleShot(0, press);
        dialog.runButton()->click();
        dialogStayed = QApplication::activeModalWidget() == &dialog;
    });
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(dialogStayed);
    EXPECT_LT(evaluationCount, 2);
    EXPECT_EQ(Gain(editor->schema()).params[0], left);
    EXPECT_EQ(editor->schema().modified, 0);
    EXPECT_EQ(editor->history().ToUndo(), nullptr);
}

}  // namespace
}  // namespace mivo::testing
