// The main window's commands joined to the result windows: F9, printing and the about box.
#include "result_commands_test.h"

#include "model/schema.h"
#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "shell/result_commands.h"
#include "widget_test_support.h"
#include "widgets/logic/settings.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

namespace mivo {

void ResultCommandsTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", (folder_->path() + QStringLiteral("/config")).toUtf8());
    workbenchSettings = WorkbenchSettings{};
    ui_ = std::make_unique<testing::ScriptedUserInterface>();
}

void ResultCommandsTest::cleanup() {
    ui_.reset();
    folder_.reset();
}

void ResultCommandsTest::transientResponseRunsOnTheActiveEditor() {
    TMainForm form;
    form.show();
    QAction* transient = form.actions().calculations[0];
    QVERIFY(!transient->isEnabled());
    InstallResultCommands(form);
    QVERIFY(transient->isEnabled());

    // A schema without view points: the fault goes to the error window, and no window opens.
    transient->trigger();
    QCOMPARE(ui_->analysisErrors.size(), std::size_t(1));
    QCOMPARE(ui_->analysisErrors[0].code, 9);

    // The sample has points: its setup dialog opens; cancelling it leaves no result window.
    TMDIChild* editor = form.OpenPath(testing::ExamplesFolder() + QStringLiteral("/open_loop.mv"));
    QVERIFY(editor);
    bool asked = false;
    QTimer::singleShot(0, [&asked] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        asked = dialog != nullptr;
        if (dialog) dialog->reject();
    });
    transient->trigger();
    QVERIFY(asked);
    QCOMPARE(editor->openResultWindows(), 0);
    QCOMPARE(ui_->analysisErrors.size(), std::size_t(1));

    // Accepted, it opens a result window on the schema; a change asks first and closes it.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    transient->trigger();
    QCOMPARE(editor->openResultWindows(), 1);
    ui_->answers = {true};
    editor->PlaceOrDelete({20, 20});
    QCOMPARE(ui_->questions, std::vector<std::string>{"Закрыть окна результатов анализа?"});
    QCOMPARE(editor->openResultWindows(), 0);
    QVERIFY(editor->schema().At(20, 20));

    // Closing the editor while its result window is open closes that window first.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    for (QMdiSubWindow* window : form.mdiArea()->subWindowList())
        if (window->widget() == editor) form.mdiArea()->setActiveSubWindow(window);
    transient->trigger();
    QCOMPARE(editor->openResultWindows(), 1);
    const int before = int(form.mdiArea()->subWindowList().size());
    editor->schema().modified = 0;
    QMdiSubWindow* editorWindow = nullptr;
    for (QMdiSubWindow* window : form.mdiArea()->subWindowList())
        if (window->widget() == editor) editorWindow = window;
    delete editorWindow;  // the result window goes with it, before the schema it runs
    QCOMPARE(int(form.mdiArea()->subWindowList().size()), before - 2);
}

void ResultCommandsTest::printingAndTheAboutBoxAreOffered() {
    TMainForm form;
    form.show();
    QVERIFY(!form.actions().about->isEnabled());
    InstallResultCommands(form);
    QVERIFY(form.actions().about->isEnabled());
    QVERIFY(form.actions().print->isEnabled());  // the editor can be printed
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog) dialog->reject();
    });
    form.actions().about->trigger();
    QVERIFY(shown);
}

}  // namespace mivo
