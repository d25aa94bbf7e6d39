// The synthesis menu joined to its dialogs: which items are offered, the new editor of a synthesis, and
// a generated controller compared with mivo-batch.
#include "synthesis_commands_test.h"

#include "model/part.h"
#include "model/schema.h"
#include "model/type_codes.h"
#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "shell/synthesis_commands.h"
#include "support/widget_lookup.h"
#include "widgets/logic/settings.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace mivo {
namespace {

using Analysis = TMainForm::Analysis;

// The array index is the distance from StructureFromW, so that value itself gives 0. This needs
// the array to follow the order of the enum from there on; a value declared before it would wrap
// around to a huge index.
QAction* Item(const TMainForm& form, Analysis analysis) {
    return form.actions()
        .synthesis[static_cast<std::size_t>(analysis) - static_cast<std::size_t>(Analysis::StructureFromW)];
}

// Null when no modal widget is active or when the active one is not a QDialog.
QDialog* ModalDialog() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

using testing::Named;

// Runs `answer` on the modal dialog once the command has opened it; `seen` gets its caption.
void WhenOpen(QString& seen, std::function<void(QDialog&)> answer) {
    // The timer fires once an event loop runs, which is the dialog's own loop while trigger() is
    // still waiting. So WhenOpen must be called before trigger(). `answer` is copied because this
    // function returns first; `seen` is a reference and must outlive the command.
    QTimer::singleShot(0, [&seen, answer] {
        QDialog* dialog = ModalDialog();
        // Without a dialog `seen` stays empty, and the caller's comparison of the caption fails.
        if (!dialog) return;
        seen = dialog->windowTitle();
        answer(*dialog);
    });
}

}  // namespace

// Qt Test calls this before each test function, so every test starts with an empty folder, default
// settings and empty answer queues.
void SynthesisCommandsTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", (folder_->path() + QStringLiteral("/config")).toUtf8());
    // These settings are global and outlive a test, so changes made by the previous one are wiped
    // here.
    workbenchSettings = WorkbenchSettings{};
    ui_ = std::make_unique<testing::ScriptedUserInterface>();
    prompts_ = std::make_unique<testing::ScriptedPrompts>();
}

// Qt Test calls this after each test function, also after a failed one. Destroying the prompts
// puts back those that were set before; the folder goes last, in reverse order of init().
void SynthesisCommandsTest::cleanup() {
    prompts_.reset();
    ui_.reset();
    folder_.reset();
}

// Waits up to 60 seconds for the program to end. A timeout or a non-zero exit code is logged and
// gives an empty string, so the caller has to check the result or the file it expected.
QString SynthesisCommandsTest::Batch(const QStringList& arguments) {
    QProcess batch;
    batch.start(QStringLiteral(MIVO_BATCH), arguments);
    if (!batch.waitForFinished(60000) || batch.exitCode() != 0) {
        qWarning() << batch.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(batch.readAllStandardOutput());
}

// Checks the items in three states: right after installing the commands, with a project open, and
// with all editors closed.
void SynthesisCommandsTest::itemsFollowTheEditorAndOpenTheirDialogs() {
    TMainForm form;
    form.show();
    InstallSynthesisCommands(form);
    for (const Analysis analysis :
         {Analysis::StructureFromW, Analysis::Simplification, Analysis::Regulator, Analysis::CodeGeneration})
        QVERIFY(Item(form, analysis)->isEnabled());
    QVERIFY(!Item(form, Analysis::Optimisation)->isEnabled());

    TMDIChild* editor = form.OpenPath(testing::ExamplesFolder() + QStringLiteral("/open_loop.mv"));
    QVERIFY(editor);
    const struct {
        Analysis analysis;
        QString hint;
        QString caption;
    } dialogs[] = {
        {Analysis::StructureFromW, QStringLiteral("Синтезировать структуру по передаточной функции"),
         QStringLiteral("Синтез структуры")},
        {Analysis::Simplification, QStringLiteral("Упростить структуру контура"),
         QStringLiteral("Упрощение структуры")},
        {Analysis::Regulator, QStringLiteral("Синтез регулятора для объекта, представляющего из себя контур"),
         QStringLiteral("Синтез регулятора")},
        {Analysis::CodeGeneration, QStringLiteral("Генерация программы"), QStringLiteral("Генерация текста программы")},
    };
    // For each row the answer is queued first and the item triggered second. Rejecting the dialog
    // lets trigger() return, so the next row can start.
    for (const auto& d : dialogs) {
        QCOMPARE(Item(form, d.analysis)->statusTip(), d.hint);
        QString seen;
        WhenOpen(seen, [](QDialog& dialog) { dialog.reject(); });
        Item(form, d.analysis)->trigger();
        QCOMPARE(seen, d.caption);
    }
    // The opened project is still the sole editor: a rejected dialog adds none.
    QCOMPARE(form.editors().size(), 1);
    QVERIFY(ui_->analysisErrors.empty());

    // Without an editor only the structure from W(s) is offered.
    form.mdiArea()->closeAllSubWindows();
    // Lets queued events run, so the items are checked after the closing has been handled.
    QApplication::processEvents();
    QVERIFY(Item(form, Analysis::StructureFromW)->isEnabled());
    for (const Analysis analysis : {Analysis::Simplification, Analysis::Regulator, Analysis::CodeGeneration})
        QVERIFY(!Item(form, analysis)->isEnabled());
}

// Types a fraction, saves the editor that comes out of it and has the batch program compute the
// transfer function of the saved file. The check thus covers the synthesis and the saved project
// together.
void SynthesisCommandsTest::structureFromWOpensAnEditorWithThatFraction() {
    TMainForm form;
    form.show();
    InstallSynthesisCommands(form);
    QString seen;
    WhenOpen(seen, [this](QDialog& dialog) {
        auto* edit = Named<QLineEdit>(dialog, QStringLiteral("W(S)="));
        // One closing parenthesis is missing: three are opened and two closed.
        edit->setText(QStringLiteral("2/((s+1)*(0.5*s+1)"));
        testing::ButtonWithText(dialog, QStringLiteral("Синтез"))->click();  // refused, the dialog stays open
        // The whole list is compared, so the refusal must have been reported exactly once before
        // the corrected text is entered.
        if (!dialog.isVisible() || ui_->messages != std::vector<std::string>{"Ошибка в выражении!"}) return;
        edit->setText(QStringLiteral("2/((s+1)*(0.5*s+1))"));
        testing::ButtonWithText(dialog, QStringLiteral("Синтез"))->click();
    });
    Item(form, Analysis::StructureFromW)->trigger();
    QCOMPARE(seen, QStringLiteral("Синтез структуры"));
    // Still the one message of the refused attempt: the corrected fraction added none.
    QCOMPARE(ui_->messages.size(), std::size_t(1));

    TMDIChild* synthesised = form.activeEditor();
    QVERIFY(synthesised);
    QCOMPARE(synthesised->caption(), QStringLiteral("<Cинтез>"));
    QVERIFY(synthesised->schema().modified);
    const QString project = folder_->filePath(QStringLiteral("synthesised.mv"));
    // The queued name answers the prompt for a file, which puts the project where the batch run
    // reads it.
    prompts_->fileNames = {project};
    QVERIFY(form.Save(*synthesised));
    // Sections count from 0, so this takes the second line of the output. If the batch run failed,
    // the section is empty and the comparison fails.
    const QString tf = Batch({QStringLiteral("tf"), project, QStringLiteral("A"), QStringLiteral("B")});
    // The factored form of tf writes the typed fraction back.
    QCOMPARE(tf.section(QLatin1Char('\n'), 1, 1), QStringLiteral("WAB(s)=2*1/((s+1)*(0.5*s+1))"));
}

// Enters a refused value of t and then a valid one, and inspects the parts of the schema that
// opens. The plant's editor must stay a separate one.
void SynthesisCommandsTest::regulatorOpensAnEditorBehindAComparison() {
    TMainForm form;
    form.show();
    InstallSynthesisCommands(form);
    TMDIChild* plant = form.OpenPath(testing::ExamplesFolder() + QStringLiteral("/open_loop.mv"));
    QVERIFY(plant);
    QString seen;
    WhenOpen(seen, [this](QDialog& dialog) {
        auto* t = Named<QLineEdit>(dialog, QStringLiteral("t:"));
        t->setText(QStringLiteral("1e-5"));
        testing::ButtonWithText(dialog, QStringLiteral("OK"))->click();
        // Goes on only if the dialog stayed open and the refusal is the sole message so far.
        if (!dialog.isVisible() || ui_->messages != std::vector<std::string>{"Недопустимое значение параметра!"})
            return;
        t->setText(QStringLiteral("0.2"));
        testing::ButtonWithText(dialog, QStringLiteral("OK"))->click();
    });
    Item(form, Analysis::Regulator)->trigger();
    QCOMPARE(seen, QStringLiteral("Синтез регулятора"));
    QCOMPARE(ui_->messages.size(), std::size_t(1));
    QVERIFY(ui_->analysisErrors.empty());
    TMDIChild* regulator = form.activeEditor();
    QVERIFY(regulator && regulator != plant);
    QCOMPARE(regulator->caption(), QStringLiteral("<Cинтез>"));
    // The plant is a gain of 1: behind the comparison an integrator of gain 1/t.
    const Part* comparison = regulator->schema().At(2, 1);
    QVERIFY(comparison && comparison->typeCode == kNegativeSummatorBottomCode);
    // The cast gives null for an empty cell as well as for a part without parameters, so the next
    // check covers both.
    const auto* integrator = dynamic_cast<const ParamBlock*>(regulator->schema().At(4, 1));
    QVERIFY(integrator && integrator->typeCode == kIntegratorCode);
    // With t = 0.2 the gain is 1/0.2 = 5. QCOMPARE compares doubles with a relative tolerance, so
    // rounding in the division does no harm.
    QCOMPARE(integrator->params[0], 5.0);
}

// Generates the same program twice through the dialog and once through the batch command, then
// compares the files byte by byte.
void SynthesisCommandsTest::generatedFileIsTheOneOfTheBatchCommand() {
    TMainForm form;
    form.show();
    InstallSynthesisCommands(form);
    const QString sample = testing::ExamplesFolder() + QStringLiteral("/integral_tuning.mv");
    QVERIFY(form.OpenPath(sample));
    // Two generations from one opening, into files of the same name in two folders.
    const QStringList written = {folder_->filePath(QStringLiteral("first/ctl.c")),
                                 folder_->filePath(QStringLiteral("second/ctl.c"))};
    // The temporary folder starts empty, so both target folders are made before a file dialog is
    // pointed at them.
    for (const QString& path : written) QDir().mkpath(QFileInfo(path).absolutePath());
    QString seen;
    QStringList offered;
    WhenOpen(seen, [&written, &offered](QDialog& dialog) {
        const auto select = [&dialog](const QString& list, const QString& row) {
            for (QListWidgetItem* item : Named<QListWidget>(dialog, list)->findItems(row, Qt::MatchExactly))
                item->setSelected(true);
        };
        select(QStringLiteral("Входы:"), QStringLiteral("точка A"));
        select(QStringLiteral("Выходы:"), QStringLiteral("точка B"));
        // Rows count from 0, so this is the second language; it has to match the `--lang c` of the
        // batch run.
        Named<QListWidget>(dialog, QStringLiteral("Язык:"))->setCurrentRow(1);
        Named<QLineEdit>(dialog, QStringLiteral("Шаг времени (сек):"))->setText(QStringLiteral("0.02"));
        for (const QString& path : written) {
            // Queued before the click, because the click does not return until the file dialog is
            // closed. `path` refers to an element of `written`, which outlives the loop.
            QTimer::singleShot(0, [&path, &offered] {
                auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!files) return;
                // value(0) gives an empty string when nothing is selected, where an index would be
                // out of range.
                offered << files->selectedFiles().value(0);
                files->selectFile(path);
                static_cast<QDialog*>(files)->accept();  // QFileDialog hides it, QDialog offers it
            });
            testing::ButtonWithText(dialog, QStringLiteral("Генерация"))->click();
        }
        // Generating leaves the dialog open for the second round, so it is closed here to let
        // trigger() return.
        dialog.reject();
    });
    Item(form, Analysis::CodeGeneration)->trigger();
    QCOMPARE(seen, QStringLiteral("Генерация текста программы"));
    // Both file dialogs must have appeared. QCOMPARE leaves the test on a mismatch, which guards
    // the two indexed reads below.
    QCOMPARE(offered.size(), 2);
    QCOMPARE(QFileInfo(offered[0]).fileName(), QStringLiteral("Default.c"));
    QCOMPARE(offered[1], written[0]);  // the last file's folder and name
    QVERIFY(ui_->messages.empty());

    const QString expected = folder_->filePath(QStringLiteral("ctl.c"));
    // Inputs, outputs, language and time step repeat what was entered in the dialog; change them
    // together.
    Batch({QStringLiteral("codegen"), sample, QStringLiteral("--inputs"), QStringLiteral("A"),
           QStringLiteral("--outputs"), QStringLiteral("B"), QStringLiteral("--lang"), QStringLiteral("c"),
           QStringLiteral("--tick"), QStringLiteral("0.02"), QStringLiteral("--out"), expected});
    const QByteArray batch = testing::FileBytes(expected);
    // FileBytes returns nothing for an unreadable file, so without this check files missing on
    // both sides would compare as equal.
    QVERIFY(!batch.isEmpty());
    for (const QString& path : written) QCOMPARE(testing::FileBytes(path), batch);
}

}  // namespace mivo
