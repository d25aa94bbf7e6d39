// The phase portrait and the input-output characteristic as a user opens them from the main window.
#include "phase_window_test.h"

#include "analysis/analysis_context.h"
#include "model/compiler.h"
#include "model/run.h"
#include "model/schema.h"
#include "shell/io_characteristic_commands.h"
#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "shell/phase_commands.h"
#include "support/verify_named.h"
#include "synthesis/io_characteristic.h"
#include "synthesis/ui/io_characteristic_dialog.h"
#include "views/phase_face_form.h"
#include "views/tpf_setup_dlg.h"
#include "widget_test_support.h"
#include "widgets/logic/settings.h"
#include "widgets/nl_editor_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace mivo {

// Opens the phase portrait and the input-output characteristic through a real main window and
// checks the windows that result. Both of these tests install their commands, open an example
// schema and queue a zero-delay callback before firing the command, because the command waits in a
// modal dialog that only the callback can fill in. The result view is then looked up among the MDI
// windows and compared with a fresh computation on the same data. The setup dialog is also tried
// alone with bad input. Choices reach the global workbenchSettings, so it is reset before each
// test.
void PhaseWindowTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    // Set before a test builds its form, so configuration paths taken from this variable lead into
    // the temporary folder and not to the user's own settings.
    qputenv("XDG_CONFIG_HOME", (folder_->path() + QStringLiteral("/config")).toUtf8());
    workbenchSettings = WorkbenchSettings{};
    ui_ = std::make_unique<testing::ScriptedUserInterface>();
}

// Qt Test calls this even after a failed check, so the temporary folder is removed either way.
void PhaseWindowTest::cleanup() {
    ui_.reset();
    folder_.reset();
}

void PhaseWindowTest::shiftF9OpensThePortraitAfterItsDialog() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QAction* phase = form.actions().calculations[1];
    QCOMPARE(phase->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F9));
    QVERIFY(!phase->isEnabled());
    InstallPhaseCommands(form);
    TMDIChild* editor = form.OpenPath(testing::ExamplesFolder() + QStringLiteral("/first_order_loop.mv"));
    QVERIFY(editor);
    QVERIFY(phase->isEnabled());
    int marked = 0;
    // The comparison adds 1 or 0. Two marked points are needed because the portrait below plots B
    // against A.
    for (const ViewPoint& p : editor->schema().viewPoints) marked += p.marked == 1;
    QVERIFY(marked >= 2);

    // The dialog offers the marked points, and dx/dt first on the ordinate; B against A is chosen.
    bool asked = false;
    // Queued before the key press, it fires inside the dialog's own event loop. A failed QVERIFY
    // here leaves only the lambda, so the test checks the flag again outside.
    QTimer::singleShot(0, [&asked] {
        auto* dialog = qobject_cast<TpfSetupDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        asked = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Настройка фазового портрета"));
        testing::VerifyNamed(*dialog);
        QCOMPARE(dialog->abscissaList()->currentItem()->text(), QStringLiteral("Точка A"));
        QCOMPARE(dialog->ordinateList()->item(0)->text(), QStringLiteral("dx/dt"));
        QCOMPARE(dialog->ordinateList()->currentRow(), 0);
        QVERIFY(!dialog->rangeEdit(0)->isEnabled());  // automatic scaling
        // Row 0 is dx/dt, so the points start at row 1 and row 2 is B. That is why phaseYPoint is
        // expected to be 1, the index of B among the points.
        dialog->ordinateList()->setCurrentRow(2);
        dialog->endTimeEdit()->setText(QStringLiteral("2"));
        dialog->accept();
    });
    editor->setFocus();
    // Pressing the key tests the shortcut itself, which trigger() would bypass. The call returns
    // after the dialog has closed, so the checks below see its outcome.
    QTest::keyClick(editor, Qt::Key_F9, Qt::ShiftModifier);
    QVERIFY(asked);
    QCOMPARE(editor->openResultWindows(), 1);
    QCOMPARE(phaseYPoint, 1);

    TPhaseFaceForm* view = nullptr;
    for (QMdiSubWindow* window : form.mdiArea()->subWindowList())
        if (auto* candidate = qobject_cast<TPhaseFaceForm*>(window->widget())) view = candidate;
    QVERIFY(view);
    QCOMPARE(view->windowTitle(), QStringLiteral("Фазовый портрет"));
    testing::VerifyNamed(*view);
    // The first page may already be finished. Waiting then for a signal that has gone by would run
    // into the five-second timeout.
    if (view->run().samples.count() == 0) {
        QSignalSpy done(view, &TPhaseFaceForm::pageDone);
        QVERIFY(done.wait(5000));
    }
    QCOMPARE(view->statusPanel(0)->text(), QStringLiteral("A"));
    QCOMPARE(view->statusPanel(2)->text(), QStringLiteral("B"));
    // Rounded, not truncated, since the quotient can fall just below a whole number. A step of
    // 0.01 would give 200 steps, 400 samples on the first page and 800 after the second.
    const std::size_t steps = static_cast<std::size_t>(std::llround(2.0 / editor->schema().step));
    QCOMPARE(view->run().samples.count(), 2 * steps);
    // Automatic ranges hold the recorded pairs exactly, and the whole range is visible.
    const PhaseRanges expected = ComputePhaseRanges(view->run().samples, true, {});
    QCOMPARE(view->fullRanges().minX, expected.minX);
    QCOMPARE(view->fullRanges().maxY, expected.maxY);
    QCOMPARE(view->viewRanges().maxX, expected.maxX);
    // Guards the comparisons above: a run that never moved would have an empty range and could
    // still match.
    QVERIFY(expected.maxX > expected.minX + 1e-6);

    // "Далее" goes on from where the page ended.
    view->NextPage();
    // The second page is added to the first, not put in its place. There is no wait here, so
    // NextPage() has to finish the page before it returns.
    QCOMPARE(view->run().samples.count(), 4 * steps);
    view->grab().save(QStringLiteral("phase-portrait.png"));

    // "Св-ва" hands the visible ranges to the settings, then shows them fixed for this window.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TpfSetupDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // For a window already open the abscissa can no longer be changed; the dialog only shows
        // it.
        QVERIFY(!dialog->abscissaList()->isEnabled());
        QCOMPARE(dialog->ordinateList()->currentItem()->text(), QStringLiteral("Точка B"));
        QVERIFY(dialog->autoStepButton()->isHidden());
        // Automatic scaling goes off first, as the range fields are disabled while it is on.
        // Fields 0 and 1 are the least and greatest X, checked below as -1 and 3.
        dialog->autoScaleBox()->setChecked(false);
        dialog->rangeEdit(0)->setText(QStringLiteral("-1"));
        dialog->rangeEdit(1)->setText(QStringLiteral("3"));
        dialog->accept();
    });
    view->OpenProperties();
    QCOMPARE(view->fullRanges().minX, -1.0);
    QCOMPARE(view->viewRanges().maxX, 3.0);
    QVERIFY(!workbenchSettings.phaseAutoscale);
}

// The dialog is shown without exec(), so accept() returns straight to the test and each refusal
// can be checked in turn.
void PhaseWindowTest::setupDialogRefusesEmptyRanges() {
    auto schema = NewSchema();
    schema->viewPoints[0].marked = 1;
    schema->step = 0.01;
    TpfSetupDlg dialog(*schema, SetupMode::FirstTime);
    dialog.show();
    // A field reports focus only in an active window, so the hasFocus() checks below depend on
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.autoScaleBox()->setChecked(false);
    // An edit number from 0 to 3 picks a range field and -1 the end time. The first case sets the
    // greatest X to -2, equal to the least, which makes the range empty.
    const struct {
        int edit;
        QString text;
        std::string message;
        QLineEdit* focused;
    } cases[] = {
        {1, QStringLiteral("-2"), "Недопустимое значение параметра!", dialog.rangeEdit(1)},  // max = min
        {3, QStringLiteral("-3"), "Недопустимое значение параметра!", dialog.rangeEdit(3)},
        {2, QStringLiteral("x"), "Неверный числовой формат!", dialog.rangeEdit(2)},
        {-1, QStringLiteral("0"), "Недопустимое значение параметра!", dialog.endTimeEdit()},
    };
    for (const auto& c : cases) {
        QLineEdit* edit = c.edit < 0 ? dialog.endTimeEdit() : dialog.rangeEdit(c.edit);
        // The old text is put back after each case, so only one field is wrong at a time and the
        // message belongs to it.
        const QString kept = edit->text();
        edit->setText(c.text);
        dialog.accept();
        QCOMPARE(ui_->messages.back(), c.message);
        QVERIFY(c.focused->hasFocus());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        edit->setText(kept);
    }
    // Without a second point the ordinate still offers dx/dt; "Ok" is on once both lists have a choice.
    QVERIFY(dialog.okButton()->isEnabled());
    dialog.abscissaList()->clearSelection();
    // Clearing the selection leaves the current row in place, so it has to be unset separately.
    dialog.abscissaList()->setCurrentRow(-1);
    QVERIFY(!dialog.okButton()->isEnabled());
}

void PhaseWindowTest::ioCharacteristicShowsTheMeasuredTable() {
    TMainForm form;
    form.show();
    QAction* command = form.actions().calculations[6];
    QVERIFY(!command->isEnabled());
    InstallIoCharacteristicCommands(form);
    TMDIChild* editor = form.OpenPath(testing::ExamplesFolder() + QStringLiteral("/first_order_loop.mv"));
    QVERIFY(editor);
    QVERIFY(command->isEnabled());

    // The same point at both ends is refused and the dialog stays; then B to A with X max 1.
    QTimer::singleShot(0, [this] {
        auto* dialog = qobject_cast<TInOutUnlDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Входо-выходная хар-ка"));
        testing::VerifyNamed(*dialog);
        dialog->startList()->setCurrentRow(0);
        dialog->endList()->setCurrentRow(0);
        dialog->accept();
        QCOMPARE(ui_->messages.back(), std::string("Начало и конец контура не должны совпадать."));
        QVERIFY(dialog->isVisible());
        // Only the start moves, to B in row 1; the end stays on A in row 0, giving the pair 1 and
        // 0 checked below.
        dialog->startList()->setCurrentRow(1);
        dialog->xMaxEdit()->setText(QStringLiteral("1"));
        dialog->stepEdit()->setText(QStringLiteral("0"));  // raised to 0.001
        dialog->grab().save(QStringLiteral("io-dialog.png"));
        dialog->accept();
        const bool accepted = dialog->result() == QDialog::Accepted;
        if (!accepted) dialog->reject();  // never leave the command waiting on the dialog
        QVERIFY(accepted);
        QCOMPARE(dialog->start(), 1);
        QCOMPARE(dialog->end(), 0);
    });
    // Returns once the callback has closed the dialog, so the step and the window can be checked
    // at once.
    command->trigger();
    QCOMPARE(ioCharacteristicStep, 0.001);

    TnlEditorForm* view = nullptr;
    for (QMdiSubWindow* window : form.mdiArea()->subWindowList())
        if (auto* candidate = qobject_cast<TnlEditorForm*>(window->widget())) view = candidate;
    QVERIFY(view);
    QVERIFY(view->readOnly());
    testing::VerifyNamed(*view);
    QCOMPARE(view->windowTitle(), QStringLiteral("Входо-выходная хар-ка"));
    // Measured again with the dialog's values: from point 1 to point 0, step 0.001 after the
    // raise, X up to 1.
    const CharacteristicResult expected =
        MeasureContourCharacteristic(editor->schema(), 1, 0, 0.001, 1.0, analysisContext);
    QCOMPARE(view->table().points.size(), expected.characteristic.table.points.size());
    // Keeps two empty tables from passing as equal, and makes back() valid on the next line.
    QVERIFY(!view->table().points.empty());
    QCOMPARE(view->table().points.back().y, expected.characteristic.table.points.back().y);
    // The field starts at the negative of the X max entered, 1.
    QCOMPARE(view->field().xMin, -1.0);
    view->resize(500, 400);
    view->grab().save(QStringLiteral("io-characteristic.png"));
}

}  // namespace mivo
