// The optimisation dialogs offscreen: the settings taken from and given to the settings file, the
// settings dialog's pages and checks, the range dialog, and the optimisation dialog's lists and fields.
#include "optimisation_ui_test.h"

#include "model/compiler.h"
#include "model/number_text.h"
#include "model/part.h"
#include "model/run.h"
#include "optimisation/marked_parameters.h"
#include "optimisation/ui/opt_form.h"
#include "optimisation/ui/opt_param_dlg.h"
#include "optimisation/ui/opt_range_dlg.h"
#include "optimisation/ui/optimize_dlg.h"
#include "optimisation/ui/settings_link.h"
#include "platform/ini_file.h"
#include "support/accessible_names.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include <set>

namespace mivo::testing {
namespace {

using OptimisationDialogsTest = OptimisationUiTest;

// Text parsed as a settings file goes into workbenchSettings, and TakeOptimisationSettings copies
// that into the engine's struct. The weights all differ from one another, so a swapped pair or a
// weight put under the other criterion shows up in the checks.
TEST_F(OptimisationDialogsTest, SettingsComeFromTheFileAndGoBackToIt) {
    ReadSettings(IniFile::Parse("[Optimization]\nCritery=2\nMethod=0\nZondCount=7\nZondIterCount=2\nSpeedDown=9\n"
                                "SpeedDownIters=60\nSpeedDownSingleIters=3\nSpeedDownEps=2E-5\nGradDownVolum=12.5\n"
                                "GradDownIters=400\nGradDownEps=3E-7\n[OptIntegralSqr1D]\nWeightY=11\nWeightDY=12\n"
                                "[OptIntegralSqr2D]\nWeightY=21\nWeightDY=22\nWeightD2Y=23\n"),
                 workbenchSettings);
    OptimisationSettings s;
    TakeOptimisationSettings(workbenchSettings, s);
    EXPECT_EQ(s.criterion, 2);
    EXPECT_EQ(s.method, 0);
    EXPECT_EQ(s.ZondCount, 7);
    EXPECT_EQ(s.ZondIterCount, 2);
    EXPECT_EQ(s.SpeedDown, 9);
    EXPECT_EQ(s.SpeedDownIters, 60);
    EXPECT_EQ(s.SpeedDownSingleIters, 3);
    EXPECT_DOUBLE_EQ(s.SpeedDownEps, 2e-5);
    EXPECT_DOUBLE_EQ(s.GradDownVolum, 12.5);
    EXPECT_EQ(s.GradDownIters, 400);
    EXPECT_DOUBLE_EQ(s.GradDownEps, 3e-7);
    EXPECT_EQ(s.weights1, (std::array<int, 2>{11, 12}));
    EXPECT_EQ(s.weights2, (std::array<int, 3>{21, 22, 23}));

    // Every field goes back where it came from.
    WorkbenchSettings given;
    // Both structs are written out by the same WriteSettings and compared as text, so number
    // formatting cannot cause a difference. A field that GiveOptimisationSettings skipped would
    // keep the initial value of `given` and show up wherever the file's value differs from it.
    GiveOptimisationSettings(s, given);
    IniFile fromFile, fromEngine;
    WriteSettings(workbenchSettings, fromFile);
    WriteSettings(given, fromEngine);
    EXPECT_EQ(fromEngine.Serialise(), fromFile.Serialise());
}

// The three weight bars are shared by the criteria: changing the row stores the bars under the
// criterion being left and loads those of the one entered. Here 25 goes into weights1 on the move
// from row 1 to row 2, and 55 into weights2 on the way back.
TEST_F(OptimisationDialogsTest, SettingsDialogKeepsEachCriterionsWeights) {
    optimisationSettings.criterion = kWithFirstDerivative;
    optimisationSettings.weights1 = {10, 20};
    optimisationSettings.weights2 = {30, 40, 50};
    {
        TOptParamDlg dialog;
        const auto& bars = dialog.weightBars();
        EXPECT_EQ(dialog.criterionList()->currentRow(), 1);
        // The dialog is never shown, so isVisible() would be false for every bar. isHidden() tells
        // which bars the dialog has hidden itself.
        EXPECT_FALSE(bars[0]->isHidden());
        EXPECT_FALSE(bars[1]->isHidden());
        EXPECT_TRUE(bars[2]->isHidden());
        EXPECT_EQ(bars[0]->value(), 10);
        bars[1]->setValue(25);
        dialog.criterionList()->setCurrentRow(2);
        EXPECT_FALSE(bars[2]->isHidden());
        EXPECT_EQ(bars[2]->value(), 50);
        bars[2]->setValue(55);
        dialog.criterionList()->setCurrentRow(1);
        // The bar showed 50, then 55, for the other criterion in between, so reading 25 here
        // proves that the value was stored and loaded again, not merely left in the widget.
        EXPECT_EQ(bars[1]->value(), 25);
        dialog.criterionList()->setCurrentRow(0);
        EXPECT_TRUE(bars[0]->isHidden());
        dialog.reject();
    }
    // Stored on each change of the criterion, even though the dialog was cancelled; the criterion was not.
    EXPECT_EQ(optimisationSettings.criterion, kWithFirstDerivative);
    EXPECT_EQ(optimisationSettings.weights1, (std::array<int, 2>{10, 25}));
    EXPECT_EQ(optimisationSettings.weights2, (std::array<int, 3>{30, 40, 55}));
    // The weights are also copied to workbenchSettings, the struct that is written to the settings
    // file, so both must change together.
    EXPECT_EQ(workbenchSettings.weight2D2Y, 55);
}

// accept() reads the criterion and the fields of the selected method, one after the other, and
// stops at the first bad one. Fields already read stay stored, and the dialog stays open for
// another try.
TEST_F(OptimisationDialogsTest, SettingsDialogTakesOnlyTheSelectedMethod) {
    TOptParamDlg dialog;
    EXPECT_EQ(dialog.methodList()->currentRow(), kCoordinateDescent);
    EXPECT_EQ(dialog.gradDownVolumEdit()->text(), QStringLiteral("5%"));
    // Coordinate descent is selected, so this 9 must be ignored: ZondCount is still 5 after the
    // successful accept().
    dialog.zondCountSpin()->setValue(9);  // another method's field
    dialog.criterionList()->setCurrentRow(0);
    dialog.speedDownSpin()->setValue(7);
    dialog.speedDownEpsEdit()->setText(QStringLiteral("1e-11"));
    dialog.accept();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Недопустимое значение параметра!"});
    EXPECT_EQ(dialog.focusWidget(), dialog.speedDownEpsEdit());
    // A new QDialog already has the result Rejected, so this shows that accept() returned without
    // finishing the dialog.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(optimisationSettings.SpeedDown, 7);  // taken before the bad field
    dialog.speedDownEpsEdit()->setText(QStringLiteral("2E-4"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(optimisationSettings.criterion, kSquaredError);
    EXPECT_EQ(optimisationSettings.ZondCount, 5);
    EXPECT_DOUBLE_EQ(optimisationSettings.SpeedDownEps, 2e-4);
    EXPECT_DOUBLE_EQ(workbenchSettings.speedDownEps, 2e-4);
    EXPECT_EQ(workbenchSettings.optCriterion, kSquaredError);
}

// The cases sit on both sides of the limits: 95 passes and 96 does not, 0 is refused, and a lone
// sign holds no number. Leading spaces are allowed. A refused text leaves the default 5.0 in the
// settings.
TEST_F(OptimisationDialogsTest, SettingsDialogReadsTheInitialStepWithItsPercentSign) {
    struct Case {
        QString text;
        bool accepted;
        double volum;
    };
    const Case cases[] = {{QStringLiteral("  2.5%"), true, 2.5},
                          {QStringLiteral("95%"), true, 95.0},
                          {QStringLiteral("0%"), false, 5.0},
                          {QStringLiteral("96%"), false, 5.0},
                          {QStringLiteral("%"), false, 5.0}};
    for (const Case& c : cases) {
        // Without this reset the 95 accepted in the second case would still be stored when the
        // refused cases expect 5.0.
        optimisationSettings = {};
        ui.messages.clear();
        TOptParamDlg dialog;
        dialog.methodList()->setCurrentRow(kGradientDescent);
        dialog.gradDownVolumEdit()->setText(c.text);
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.text.toStdString();
        EXPECT_EQ(ui.messages.empty(), c.accepted) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(optimisationSettings.GradDownVolum, c.volum) << c.text.toStdString();
    }
    // The fixed sign stays; "По умолчанию" brings back the method's defaults.
    TOptParamDlg dialog;
    dialog.methodList()->setCurrentRow(kGradientDescent);
    // Deleting the whole selection leaves the text as it was, number included, so the field does
    // not end up with a bare sign.
    dialog.gradDownVolumEdit()->selectAll();
    dialog.gradDownVolumEdit()->del();
    EXPECT_EQ(dialog.gradDownVolumEdit()->text(), QStringLiteral("5%"));
    dialog.gradDownItersSpin()->setValue(20);
    // The field holds text that is no number when the button is pressed, so restoring the defaults
    // must not depend on the current contents being valid.
    dialog.gradDownEpsEdit()->setText(QStringLiteral("x"));
    // The button is looked up inside the page that holds the gradient fields, which ties the click
    // to this method's defaults.
    QWidget* page = dialog.gradDownItersSpin()->parentWidget();
    Button(*page, QStringLiteral("По умолчанию"))->click();
    EXPECT_EQ(dialog.gradDownItersSpin()->value(), 1000);
    EXPECT_EQ(dialog.gradDownEpsEdit()->text(), QStringLiteral("1E-6"));
}

// With the criterion page removed, accept() must take the method and its fields but write nothing
// to the criterion, which keeps the value set before the dialog was built.
TEST_F(OptimisationDialogsTest, WithoutTheCriterionPageOkLeavesTheCriterion) {
    optimisationSettings.criterion = kWithSecondDerivative;
    TOptParamDlg dialog;
    dialog.RemoveCriterionPage();
    EXPECT_EQ(dialog.pages()->count(), 1);
    EXPECT_EQ(dialog.pages()->tabText(0), QStringLiteral("Метод"));
    dialog.methodList()->setCurrentRow(kUniformProbe);
    dialog.zondItersSpin()->setValue(4);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(optimisationSettings.criterion, kWithSecondDerivative);
    EXPECT_EQ(optimisationSettings.method, kUniformProbe);
    EXPECT_EQ(optimisationSettings.ZondIterCount, 4);
}

// The dialog edits `item` through a reference and writes to it only after both bounds have been
// read and lower is below upper. Equal bounds, such as 2 and 2, count as an empty range.
TEST_F(OptimisationDialogsTest, RangeDialogRefusesAnEmptyRange) {
    double value = 0.75;
    OptItem item{kLogRange, &value, 0.01, 100.0};
    TOptRangeDlg dialog(item, QStringLiteral("Ki"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ki"));
    EXPECT_EQ(dialog.currentValue()->text(), QStringLiteral("0.75"));
    EXPECT_EQ(dialog.typeList()->currentIndex(), 1);
    struct Case {
        QString lower, upper;
        const char* message;
    };
    const Case refused[] = {{QStringLiteral("a"), QStringLiteral("2"), "Неверный числовой формат!"},
                            {QStringLiteral("1"), QStringLiteral(""), "Неверный числовой формат!"},
                            {QStringLiteral("2"), QStringLiteral("2"), "Недопустимое значение параметра!"}};
    for (const Case& c : refused) {
        ui.messages.clear();
        dialog.lowerEdit()->setText(c.lower);
        dialog.upperEdit()->setText(c.upper);
        // The list is moved to the linear type before each refused accept(), so finding kLogRange
        // afterwards proves that the type is not stored ahead of the checks on the bounds.
        dialog.typeList()->setCurrentIndex(0);
        dialog.accept();
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << c.lower.toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(item.rangeType, kLogRange);
        EXPECT_EQ(item.lower, 0.01);
    }
    // A negative lower bound is accepted here because the list still stands on the linear type
    // from the last refused case.
    dialog.lowerEdit()->setText(QStringLiteral("-1"));
    dialog.upperEdit()->setText(QStringLiteral("3"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(item.rangeType, kLinearRange);
    EXPECT_EQ(item.lower, -1.0);
    EXPECT_EQ(item.upper, 3.0);
    // The dialog changes the range only; the parameter that the item points to keeps its value.
    EXPECT_EQ(value, 0.75);
}

// Loads the sample project afresh for each test, with a horizon of 30. A test marks parameters
// through optMask, calls Compile(), and only then builds the dialog, whose constructor fills
// optItems from the marks.
class OptimizeDialogTest : public OptimisationUiTest {
protected:
    void SetUp() override {
        OptimisationUiTest::SetUp();
        schema = NewSchema();
        ASSERT_EQ(ReadProject(*schema, kSampleProject), ProjectRead::Ok);
        endTime = 30.0;
    }
    // The cast is to a reference, so a cell holding a block of another kind throws std::bad_cast
    // instead of giving a null pointer.
    ParamBlock& BlockAt(int col, int row) { return dynamic_cast<ParamBlock&>(*schema->At(col, row)); }
    // Both calls return a value that tests false on success. ChooseStep comes second because it
    // works on the compiled schema.
    void Compile() {
        ASSERT_FALSE(CompileForRun(*schema));
        ASSERT_FALSE(ChooseStep(*schema));
    }

    // The entries of optItems point into the parameters of this schema's blocks, so it has to
    // outlive the dialogs. They are locals of the test bodies and are destroyed first.
    std::unique_ptr<Schema> schema;
};

// Bit i of optMask marks parameter i: 0b1 gives one entry and 0b11 two, hence three entries under
// two block nodes.
TEST_F(OptimizeDialogTest, TreeTiesTheTableToTheMarkedParameters) {
    BlockAt(4, 0).optMask = 0b1;
    BlockAt(6, 0).optMask = 0b11;
    Compile();
    TOptimizeDlg dialog(*schema);
    ASSERT_EQ(optItemCount, 3);
    QTreeWidget* tree = dialog.parameterTree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    std::set<int> entries;
    for (int b = 0; b < tree->topLevelItemCount(); ++b) {
        QTreeWidgetItem* blockNode = tree->topLevelItem(b);
        // The order of the block nodes is not assumed. The node with a single child must be the
        // block at (4, 0), since the other one has two marked parameters.
        const bool first = blockNode->childCount() == 1;
        ParamBlock& block = BlockAt(first ? 4 : 6, 0);
        EXPECT_EQ(blockNode->text(0).toStdString(), block.GetName());
        for (int i = 0; i < blockNode->childCount(); ++i) {
            // Each parameter node carries its index in optItems under Qt::UserRole, and that index
            // is what links a row of the tree to its range.
            const int entry = blockNode->child(i)->data(0, Qt::UserRole).toInt();
            entries.insert(entry);
            EXPECT_EQ(blockNode->child(i)->text(0).toStdString(), block.GetParamName(i));
            EXPECT_EQ(optItems[static_cast<std::size_t>(entry)].target, &block.params[static_cast<std::size_t>(i)]);
        }
    }
    EXPECT_EQ(entries, (std::set<int>{0, 1, 2}));

    // A block's node has no range; a parameter's opens the dialog on its entry.
    dialog.EditRange(tree->topLevelItem(0));
    QTreeWidgetItem* parameter = tree->topLevelItem(0)->child(0);
    const auto entry = static_cast<std::size_t>(parameter->data(0, Qt::UserRole).toInt());
    // EditRange does not return until the range dialog closes, so the second callable has to fill
    // in and accept it while the first is still running.
    WhenShown<TOptRangeDlg>([&] { dialog.EditRange(parameter); },
                            [&](TOptRangeDlg& range) {
                                EXPECT_EQ(range.windowTitle(), parameter->text(0));
                                range.lowerEdit()->setText(QStringLiteral("0.5"));
                                range.accept();
                            });
    EXPECT_EQ(optItems[entry].lower, 0.5);
}

TEST_F(OptimizeDialogTest, EveryControlOfTheDialogsAndTheProgressWindowCarriesItsCaption) {
    BlockAt(4, 0).optMask = 0b1;
    Compile();
    TOptimizeDlg optimisation(*schema);
    TOptParamDlg settings;
    double value = 0.75;
    OptItem item{kLogRange, &value, 0.01, 100.0};
    TOptRangeDlg range(item, QStringLiteral("Ki"));
    // The run passed in is empty and is never started, as the window is not executed. It can live
    // on the stack here because it is never closed, and closing is what makes it free itself.
    TOptForm progress([](RunMonitor&) {});
    for (QDialog* dialog : std::initializer_list<QDialog*>{&optimisation, &settings, &range, &progress}) {
        const QStringList unnamed = UnnamedControls(*dialog);
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join('\n').toStdString();
    }
}

TEST_F(OptimizeDialogTest, ErrorPointRowFollowsTheLetterPosition) {
    BlockAt(4, 0).optMask = 0b1;
    Compile();
    // Points A, C and D: the row at position errorPoint, else the first.
    schema->viewPoints[1].marked = 0;
    schema->viewPoints[2].marked = 1;
    schema->viewPoints[3].marked = 1;
    struct Case {
        int errorPoint;
        QString row;
    };
    // errorPoint is set before each dialog is built because the constructor picks the row. With
    // rows A, C and D, 2 selects the third, D, while 5 is past the last row and falls back to A.
    for (const Case& c : {Case{2, QStringLiteral("Точка D")}, Case{5, QStringLiteral("Точка A")}}) {
        errorPoint = c.errorPoint;
        TOptimizeDlg dialog(*schema);
        ASSERT_EQ(dialog.pointList()->count(), 3);
        EXPECT_EQ(dialog.pointList()->currentItem()->text(), c.row);
    }
    // "Точка C" is letter 2; C lies on no line here, so the run is refused after the point is taken.
    TOptimizeDlg dialog(*schema);
    dialog.pointList()->setCurrentRow(1);
    dialog.StartRun();
    EXPECT_EQ(errorPoint, 2);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Точка ошибки не отмечена на схеме!"});
}

// StartRun checks the horizon first, then the step, which may be neither tiny nor larger than the
// horizon. A refusal gives one message, moves the focus to the bad field and leaves the schema
// untouched.
TEST_F(OptimizeDialogTest, HorizonAndStepAreCheckedBeforeAnyRun) {
    BlockAt(4, 0).optMask = 0b1;
    Compile();
    ParamBlock& integrator = BlockAt(4, 0);
    const double start = integrator.params[0];
    TOptimizeDlg dialog(*schema);
    struct Case {
        QString horizon, step;
        const char* message;
        QLineEdit* focus;
    };
    // The table stores pointers to the dialog's own fields, so the dialog has to be built before
    // it. In the fourth case the step 1.5 is a valid number but exceeds the horizon of 1.
    const Case refused[] = {
        {QStringLiteral("x"), QStringLiteral("0.01"), "Неверный числовой формат!", dialog.horizonEdit()},
        {QStringLiteral("1e-11"), QStringLiteral("0.01"), "Недопустимое значение параметра!", dialog.horizonEdit()},
        {QStringLiteral("1"), QStringLiteral(""), "Неверный числовой формат!", dialog.stepEdit()},
        {QStringLiteral("1"), QStringLiteral("1.5"), "Недопустимое значение параметра!", dialog.stepEdit()},
        {QStringLiteral("1"), QStringLiteral("1e-11"), "Недопустимое значение параметра!", dialog.stepEdit()},
    };
    for (const Case& c : refused) {
        ui.messages.clear();
        dialog.horizonEdit()->setText(c.horizon);
        dialog.stepEdit()->setText(c.step);
        dialog.StartRun();
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << c.horizon.toStdString();
        EXPECT_EQ(dialog.focusWidget(), c.focus) << c.horizon.toStdString();
        EXPECT_EQ(integrator.params[0], start);
        EXPECT_EQ(schema->step, 0.01);
    }
    // A step equal to the horizon runs: one step per evaluation.
    ui.messages.clear();
    dialog.horizonEdit()->setText(QStringLiteral("0.5"));
    dialog.stepEdit()->setText(QStringLiteral("0.5"));
    dialog.StartRun();
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
    EXPECT_EQ(endTime, 0.5);
    EXPECT_EQ(schema->step, 0.5);
    // The absence of messages alone would not show that anything ran; a positive count proves that
    // the criterion was evaluated.
    EXPECT_GT(evaluationCount, 0);
}

// The automatic step must hold for the smallest values the search may try, so it is worked out
// with the parameters at their lower bounds, not at their current values.
TEST_F(OptimizeDialogTest, AutoStepComesFromTheLowerBounds) {
    ParamBlock& lag = BlockAt(6, 0);  // its time constant bounds the step
    lag.optMask = 0b1;
    Compile();
    TOptimizeDlg dialog(*schema);
    ASSERT_EQ(optItemCount, 1);
    optItems[0].lower = 0.001;
    const double value = lag.params[0];
    // The expected step is found by hand: the lower bound is put into the block, the limit is
    // asked for, and the old value is put back before the button is pressed.
    lag.params[0] = 0.001;
    const double expected = SmallestMaxStep(*schema);
    lag.params[0] = value;
    // Guards the test itself: if the bound did not shorten the step, the check after the click
    // could pass without the button doing anything.
    ASSERT_LT(expected, schema->step);

    dialog.autoButton()->click();
    EXPECT_EQ(schema->step, expected);
    EXPECT_EQ(dialog.stepEdit()->text().toStdString(), FormatNumber(expected));
    EXPECT_EQ(lag.params[0], value);
    // Changing the step through the dialog counts as an edit of the schema, unlike the parameter
    // values a run leaves behind.
    EXPECT_EQ(schema->modified, 1);
}

// No optMask is set, so the table is empty. Nothing in the test closes the dialog: exec() has to
// return by itself after giving the message.
TEST_F(OptimizeDialogTest, WithoutMarkedParametersTheDialogClosesItself) {
    Compile();
    TOptimizeDlg dialog(*schema);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(kNoMarkedParameters)});
}

// The run works inside form->exec() and learns of a cancel only through the return value of
// monitor.progress. reject() just requests the cancel; the window closes once the run function has
// returned.
TEST_F(OptimisationDialogsTest, ProgressWindowCancelsInsteadOfClosing) {
    int reports = 0;
    bool stillOpen = false;
    auto* form = new TOptForm([&](RunMonitor& monitor) {
        // A run that reports until it is told to stop: a quarter done in a second, three seconds to go.
        monitor.estimate.Update(1000.0, 250.0, 1000.0);
        // The first call returns true and the body cancels; the second returns false and ends the
        // loop, which is why exactly one report is counted.
        while (monitor.progress(0)) {
            if (++reports == 1) {
                QPointer<TOptForm> window(qobject_cast<TOptForm*>(QApplication::activeModalWidget()));
                ASSERT_TRUE(window);
                EXPECT_TRUE(window->running());
                EXPECT_EQ(window->gauge()->value(), 250);
                // A quarter took 1000 ms, so the remaining three quarters need 3 × 1000 ms, shown
                // as 3 seconds.
                EXPECT_EQ(window->timeText()->text(), QStringLiteral("0 мин 03 сек"));
                window->close();  // no effect while it runs
                stillOpen = window->isVisible();
                window->reject();  // Escape: cancels
                EXPECT_FALSE(window->cancelButton()->isEnabled());
            }
            // Stops the loop after a bounded number of reports if the cancel is not passed on, so
            // the test fails instead of hanging.
            ASSERT_LT(reports, 100);
        }
    });
    QPointer<TOptForm> guard(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Оптимизация..."));
    EXPECT_EQ(form->timeText()->text(), QStringLiteral("-- мин -- сек"));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
    form->exec();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(cancelRequested, 1);
    // A deferred delete is normally carried out by a running event loop, and exec() has already
    // returned, so the pending deletion is delivered by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());  // freed when it closes
}

}  // namespace
}  // namespace mivo::testing
