// The main window as a user works it: the palette, new/open/save, recent files, the settings file,
// enabling of the commands, the analysis fault window and help.
#include "main_window_test.h"

#include "model/cell_buffer.h"
#include "model/compiler.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "model/schema.h"
#include "model/schema_resolver.h"
#include "shell/analysis_error_window.h"
#include "shell/grid_picture.h"
#include "shell/logic/program_state.h"
#include "shell/logic/schema_edits.h"
#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "shell/palette.h"
#include "shell/part_picture.h"
#include "shell/qt_user_interface.h"
#include "shell/schema_grid.h"
#include "support/scripted_user_interface.h"
#include "support/verify_named.h"
#include "widget_test_support.h"
#include "widgets/help_window.h"
#include "widgets/logic/help_topics.h"
#include "widgets/logic/settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace mivo {
namespace {

// Drives the main window through its actions, palette, file commands and analysis hooks, and
// checks the windows, captions, files and settings that result. Scripted prompts supply file names
// and a scripted interface records messages, so no dialog waits for a user. Each test gets its own
// temporary folder, which also holds the settings file, and fresh program-wide settings and cell
// buffer. Tests set or clear a schema's `modified` flag by hand: a changed schema keeps its window
// from being replaced, and a cleared one can be closed without a question about saving.
QString Sample() { return testing::ExamplesFolder() + QStringLiteral("/open_loop.mv"); }

bool CopyTo(const QString& from, const QString& to) {
    // QFile::copy does not overwrite, so an existing target has to go first. Removing a file that
    // is not there just returns false, which is ignored.
    QFile::remove(to);
    return QFile::copy(from, to);
}

}  // namespace

void MainWindowTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    // Must come before a main window is made, since the window reads and writes its settings under
    // this folder. It keeps the tests away from the user's own settings.
    qputenv("XDG_CONFIG_HOME", (folder_->path() + QStringLiteral("/config")).toUtf8());
    workbenchSettings = WorkbenchSettings{};
    // Cells copied by an earlier test would otherwise leave pasting enabled at the start of the
    // next.
    cellBuffer = CellBuffer();
    ui_ = std::make_unique<testing::ScriptedUserInterface>();
    prompts_ = std::make_unique<testing::ScriptedPrompts>();
}

void MainWindowTest::cleanup() {
    prompts_.reset();
    ui_.reset();
    // Goes last; destroying the temporary folder also deletes the files and settings the test
    // wrote there.
    folder_.reset();
}

void MainWindowTest::paletteHasItsTabsAndPlacesTheChosenType() {
    TMainForm form;
    form.show();
    auto* tabs = form.palette()->findChild<QTabBar*>();
    QCOMPARE(tabs->count(), 8);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Генераторы"));
    QCOMPARE(tabs->tabText(7), QStringLiteral("Прочие"));
    QCOMPARE(int(selectedPaletteType), 0);

    form.palette()->SetCurrentTab(2);  // "Линейные": the first button is chosen with the tab
    QCOMPARE(int(selectedPaletteType), 6);
    // The tab begins with type 6, so its second button, index 1, stands for type 7.
    QToolButton* integrator = form.palette()->visibleButtons().at(1);
    QCOMPARE(integrator->toolTip(), QStringLiteral("Интегральное звено"));
    QVERIFY(!integrator->icon().isNull());
    integrator->click();
    QCOMPARE(int(selectedPaletteType), 7);

    QEvent enter(QEvent::Enter);
    // The event is sent by hand, so the test does not depend on where the real pointer is.
    // Pointing at a button sets the help context to 7000 plus its type code, here 7007, and
    // leaving sets it back to 0.
    QApplication::sendEvent(integrator, &enter);
    QCOMPARE(form.helpContext(), 7007);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(integrator, &leave);
    QCOMPARE(form.helpContext(), 0);

    TMDIChild* editor = form.activeEditor();
    QVERIFY(editor);
    // A double click on an empty cell places the type chosen in the palette, which the palette and
    // the editor share through `selectedPaletteType`.
    testing::DoubleClickCell(*editor->grid(), {2, 3});
    QCOMPARE(editor->schema().At(2, 3)->typeCode, TypeCode{7});
}

void MainWindowTest::paletteScrollsWhenTheButtonsDoNotFit() {
    Palette palette;
    palette.resize(400, 80);  // (400 - 46) / 44 = 8 buttons
    palette.show();
    palette.SetCurrentTab(5);  // 15 mathematical functions
    QCOMPARE(int(palette.visibleButtons().size()), 8);
    QVERIFY(!palette.scrollBackButton()->isEnabled());
    QVERIFY(palette.scrollForwardButton()->isEnabled());
    // Each click moves the row by one button: with 15 buttons and room for 8, 15 - 8 = 7 clicks
    // reach the end, where the forward arrow goes off.
    for (int i = 0; i < 7; ++i) palette.scrollForwardButton()->click();
    QVERIFY(!palette.scrollForwardButton()->isEnabled());
    QVERIFY(palette.scrollBackButton()->isEnabled());
    QCOMPARE(palette.visibleButtons().back()->toolTip(), QStringLiteral("Ф-ция модуль x"));
}

void MainWindowTest::newWindowReplacesAnUntouchedUntitledOne() {
    TMainForm form;
    form.show();
    QCOMPARE(form.editors().size(), 1);
    form.NewWindow();
    QCOMPARE(form.editors().size(), 1);
    QCOMPARE(form.activeEditor()->caption(), QStringLiteral("<без имени 1>"));
    // Marks the untitled window as used, so the next new window must stand beside it and take
    // number 2.
    form.activeEditor()->schema().modified = 1;
    form.NewWindow();
    QCOMPARE(form.editors().size(), 2);
    QCOMPARE(form.activeEditor()->caption(), QStringLiteral("<без имени 2>"));
    for (TMDIChild* editor : form.editors()) editor->schema().modified = 0;
}

void MainWindowTest::commandsFollowTheEditorAndTheSelection() {
    TMainForm form;
    form.show();
    const MainActions& a = form.actions();
    TMDIChild* editor = form.activeEditor();
    QVERIFY(a.save->isEnabled());
    QVERIFY(!a.cut->isEnabled());
    QVERIFY(!a.paste->isEnabled());
    QVERIFY(!a.clearBuffer->isEnabled());
    QVERIFY(a.calculations[0]->isVisible());
    QCOMPARE(a.calculations[0]->shortcut(), QKeySequence(Qt::Key_F9));

    PlaceOrDeletePart(editor->schema(), 1, 1, 6);
    editor->grid()->SetSelection({0, 0, 2, 2});
    QVERIFY(a.cut->isEnabled() && a.copy->isEnabled() && a.remove->isEnabled());
    testing::VerifyNamed(form);
    a.copy->trigger();
    QVERIFY(a.paste->isEnabled());
    QVERIFY(a.clearBuffer->isEnabled());
    editor->grid()->SetCurrentCell({5, 5});
    // The copied block began at (0, 0) with its part at (1, 1). Pasting puts the corner of the
    // block on the current cell (5, 5), so the part lands at (6, 6).
    a.paste->trigger();
    QCOMPARE(editor->schema().At(6, 6)->typeCode, TypeCode{6});
    a.clearBuffer->trigger();
    QVERIFY(!a.paste->isEnabled());
    a.selectAll->trigger();
    // Columns count from 0, so 199 is the last of 200.
    QCOMPARE(editor->grid()->selection().col2, 199);
    QVERIFY(a.cut->isEnabled());

    // Undo and redo name the operation they act on.
    QCOMPARE(a.undo->text(), QStringLiteral("Отменить Блоковая операция"));
    QCOMPARE(a.redo->text(), QStringLiteral("Нечего повторить"));
    QVERIFY(!a.redo->isEnabled());
    a.undo->trigger();
    QCOMPARE(editor->schema().At(6, 6), nullptr);
    QCOMPARE(a.redo->text(), QStringLiteral("Повторить Блоковая операция"));
    a.redo->trigger();
    QCOMPARE(editor->schema().At(6, 6)->typeCode, TypeCode{6});

    editor->schema().modified = 0;
    a.closeAll->trigger();
    // Waits with the event loop running, since the windows need not be gone as soon as the command
    // returns.
    QTRY_COMPARE(form.editors().size(), 0);
    QVERIFY(!a.save->isEnabled());
    QVERIFY(!a.undo->isEnabled());
    // With no editor there is no history to name, so the texts shrink to the bare verbs.
    QCOMPARE(a.undo->text(), QStringLiteral("Отменить"));
    QCOMPARE(a.redo->text(), QStringLiteral("Повторить"));
    QVERIFY(!a.cascade->isEnabled());
}

void MainWindowTest::analysesAreEnabledOnceInstalledAndRunOnTheActiveEditor() {
    TMainForm form;
    form.show();
    const MainActions& a = form.actions();
    QVERIFY(!a.calculations[0]->isEnabled());  // nothing installed yet: visible, disabled
    QVERIFY(a.calculations[0]->isVisible());
    std::vector<TMDIChild*> runs;
    form.InstallAnalysis(TMainForm::Analysis::Transient, [&runs](TMDIChild* editor) { runs.push_back(editor); });
    form.InstallAnalysis(TMainForm::Analysis::StructureFromW, [&runs](TMDIChild* editor) { runs.push_back(editor); });
    QVERIFY(a.calculations[0]->isEnabled());
    QVERIFY(!a.calculations[1]->isEnabled());
    a.calculations[0]->trigger();
    // The handler receives the editor that was active when the command was triggered, and runs
    // once per trigger.
    QCOMPARE(runs, std::vector<TMDIChild*>{form.activeEditor()});

    // Without an editor only the structure synthesis, which makes a schema of its own, can run.
    a.closeAll->trigger();
    QTRY_COMPARE(form.editors().size(), 0);
    QVERIFY(!a.calculations[0]->isEnabled());
    QVERIFY(a.synthesis[0]->isEnabled());
    // Triggering a disabled action does nothing. The two runs counted below are therefore the
    // first one and the synthesis, which is handed a null editor that its handler must be ready
    // for.
    a.calculations[0]->trigger();
    a.synthesis[0]->trigger();
    QCOMPARE(runs.size(), std::size_t(2));
    QCOMPARE(runs.back(), nullptr);
}

void MainWindowTest::saveAndReopenGiveTheSameBytes() {
    TMainForm form(Sample());
    form.show();
    TMDIChild* editor = form.activeEditor();
    QVERIFY(editor);
    QCOMPARE(editor->caption(), Sample());
    QVERIFY(form.actions().recent[0]->statusTip().isEmpty());  // opened at start, not by the user
    QVERIFY(OccupiedCells(editor->schema()));

    const QString copy = folder_->path() + QStringLiteral("/copy.mv");
    // The name the scripted file dialog will give back to SaveAs.
    prompts_->fileNames = {copy};
    QVERIFY(form.SaveAs(*editor));
    QCOMPARE(prompts_->presets.back(), Sample());  // preset to the caption
    QCOMPARE(editor->caption(), copy);
    // Loading and saving an unchanged project must lose nothing, down to the byte.
    QCOMPARE(testing::FileBytes(copy), testing::FileBytes(Sample()));
    QVERIFY(!editor->schema().modified);

    // F2 writes to the file the caption names; reopening gives the same schema.
    PlaceOrDeletePart(editor->schema(), 10, 10, 7);
    form.actions().save->trigger();
    QVERIFY(!editor->schema().modified);
    // Taken from memory after the save, to be compared with what the reopened file yields.
    const auto saved = ProjectBytes(editor->schema());
    form.activeEditor()->schema().modified = 0;
    TMDIChild* reopened = form.OpenPath(copy);
    // The first editor still carries this file's name, yet opening the path gives a second window,
    // so the comparison below really reads the file.
    QVERIFY(reopened && reopened != editor);
    QVERIFY(ProjectBytes(reopened->schema()) == saved);
}

void MainWindowTest::aProjectThatFailsToOpenIsNotBoundToItsWindow() {
    {
        // Named at start but missing: a new untitled window to work in.
        TMainForm started(folder_->path() + QStringLiteral("/missing.mv"));
        QCOMPARE(started.editors().size(), 1);
        QCOMPARE(started.activeEditor()->caption(), QStringLiteral("<без имени 1>"));
    }
    TMainForm form;
    form.show();
    const QString bad = folder_->path() + QStringLiteral("/bad.mv");
    {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The right signature takes the file past the check of its kind, so reading fails later,
        // inside the data. The other file below, with no signature, stops at the first check and
        // gets a different message.
        file.write("Mivo Workbench 3.0 Save File\r\n\x01\x02");  // a signature, then too little
    }
    const QByteArray before = testing::FileBytes(bad);
    QCOMPARE(form.OpenPath(bad), nullptr);
    QCOMPARE(ui_->messages.back(), std::string("Ошибка в чтении файла!"));
    TMDIChild* editor = form.activeEditor();
    QVERIFY(editor);
    QCOMPARE(editor->caption(), QStringLiteral("<без имени 1>"));
    QCOMPARE(editor->schema().viewPoints[1].colour, Rgb(255, 0, 0));  // the schema was left as it was

    // Saving now asks for a name instead of overwriting the file that could not be read.
    PlaceOrDeletePart(editor->schema(), 1, 1, 6);
    form.actions().save->trigger();
    // One preset means the name dialog was asked once. It has no scripted name to give, so nothing
    // is written and the bad file keeps its bytes.
    QCOMPARE(prompts_->presets.size(), std::size_t(1));
    QCOMPARE(testing::FileBytes(bad), before);

    // A file of another kind, opened while the untitled window is in use, leaves no window behind.
    const QString other = folder_->path() + QStringLiteral("/notes.txt");
    {
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("hello");
    }
    QCOMPARE(form.OpenPath(other), nullptr);
    QCOMPARE(ui_->messages.back(), std::string("Данный файл не является файлом Mivo 3.0"));
    // The window made for the failed file must be gone again, while the untitled one and its part
    // stay.
    QCOMPARE(form.editors().size(), 1);
    QCOMPARE(editor->schema().At(1, 1)->typeCode, TypeCode{6});
    editor->schema().modified = 0;
}

void MainWindowTest::recentFilesAndSettingsSurviveARestart() {
    QStringList paths;
    for (const char* name : {"a.mv", "b.mv", "c.mv", "d.mv", "e.mv"}) {
        paths << folder_->path() + QStringLiteral("/") + QString::fromLatin1(name);
        QVERIFY(CopyTo(Sample(), paths.back()));
    }
    {
        TMainForm form;
        form.show();
        QVERIFY(!form.actions().recentSeparator->isVisible());
        for (const QString& path : paths) {
            form.OpenPath(path);
            form.activeEditor()->schema().modified = 0;
        }
        form.OpenPath(paths[1]);  // already listed: the list stays
        const auto& recent = form.actions().recent;
        QVERIFY(form.actions().recentSeparator->isVisible());
        // Opening the fifth file put it first, with the first file second (seen after the restart)
        // and the third fourth. The list is therefore not simply ordered from newest to oldest.
        QCOMPARE(recent[0]->statusTip(), paths[4]);
        QCOMPARE(recent[3]->statusTip(), paths[2]);
        // The length of the temporary path varies, so the expected text is worked out here: a path
        // over 27 characters is shown as "..." and its last 25.
        const QString shown =
            paths[4].size() > 27 ? QStringLiteral("&1. ...") + paths[4].right(25) : QStringLiteral("&1. ") + paths[4];
        QCOMPARE(recent[0]->text(), shown);
        for (TMDIChild* editor : form.editors()) editor->schema().modified = 0;
        QVERIFY(form.close());
    }
    // Clears the settings in memory, so the second window can know the recent files only from the
    // file written when the first one closed.
    workbenchSettings = WorkbenchSettings{};
    TMainForm restarted;
    QCOMPARE(restarted.actions().recent[0]->statusTip(), paths[4]);
    QCOMPARE(restarted.actions().recent[1]->statusTip(), paths[0]);
    // Choosing an entry opens it without the dialog.
    restarted.actions().recent[1]->trigger();
    QCOMPARE(restarted.activeEditor()->caption(), paths[0]);
    QVERIFY(prompts_->presets.empty());
}

void MainWindowTest::settingsFileIsWrittenInCodePage1251() {
    const QString cyrillic = folder_->path() + QStringLiteral("/контур.mv");
    QVERIFY(CopyTo(Sample(), cyrillic));
    {
        TMainForm form;
        form.show();
        form.OpenPath(cyrillic);
        // The buttons are flat by default, so one trigger turns the option off, and the file must
        // end with Flat Buttons=0.
        form.actions().flatButtons->trigger();  // off
        QVERIFY(form.close());
    }
    const QByteArray bytes = testing::FileBytes(folder_->path() + QStringLiteral("/config/mivo/Mivo.ini"));
    QVERIFY(bytes.startsWith("[Last Files]\r\nFile1="));
    // "контур" in code page 1251.
    QVERIFY(bytes.contains("/\xEA\xEE\xED\xF2\xF3\xF0.mv\r\nFile2=\r\n"));
    QVERIFY(
        bytes.endsWith("[Options]\r\nColor Printer=0\r\nBlackWhiteClipboard=0\r\nWidthPlot=1\r\nFlat Buttons=0\r\n"));

    // A settings folder that cannot be made: the exit says so and still closes.
    QFile blocker(folder_->path() + QStringLiteral("/blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_CONFIG_HOME", blocker.fileName().toUtf8());
    TMainForm form;
    QVERIFY(form.close());
    QCOMPARE(ui_->messages.back(), std::string("Не могу записать INI-файл!"));
}

void MainWindowTest::analysisFaultSelectsTheFaultyCell() {
    TMainForm form;
    form.show();
    TMDIChild* faulty = form.activeEditor();
    auto line = CreatePart(kConnectionCellCode);  // no segment at all: error 5 at its cell
    faulty->schema().Put(5, 7, std::move(line));
    // Without this mark the untitled window would count as untouched, and NewWindow below would
    // replace it instead of adding a second.
    faulty->schema().modified = 1;
    // Leaves another editor active, so that finding the faulty one in front later proves that the
    // fault brought it forward.
    TMDIChild* other = form.NewWindow();
    QCOMPARE(form.activeEditor(), other);

    Compile(faulty->schema());
    QCOMPARE(int(errorCode), 5);

    QtUserInterface dialogs;
    dialogs.bringForward = [&form](const ModelFault& fault) { form.BringForward(fault); };
    // The real dialogs stand in for the scripted interface during this one call. SetUserInterface
    // hands back the previous one, which is restored before the checks below, because a failed
    // check returns early and `dialogs` lives only in this function.
    UserInterface* previous = SetUserInterface(&dialogs);
    QString shown;
    // Queued first, since ShowAnalysisError does not return until its modal window closes. The
    // text is copied out before accept() ends that window.
    QTimer::singleShot(0, [&shown] {
        auto* window = qobject_cast<TForm1*>(QApplication::activeModalWidget());
        QVERIFY(window);
        testing::VerifyNamed(*window);
        shown = window->findChild<QLabel*>(QStringLiteral("message"))->text();
        window->accept();
    });
    CurrentUserInterface().ShowAnalysisError(CurrentFault());
    SetUserInterface(previous);

    QCOMPARE(shown, QStringLiteral("Странное соединение соединительных линий!"));
    QCOMPARE(form.activeEditor(), faulty);
    QCOMPARE(faulty->grid()->currentCell(), (CellPosition{5, 7}));
    faulty->schema().modified = 0;
}

void MainWindowTest::macroBodiesAreFoundAmongTheEditorsOrOpened() {
    TMainForm form;
    form.show();
    TMDIChild* main = form.activeEditor();
    SchemaResolver& resolver = CurrentSchemaResolver();
    QCOMPARE(resolver.FindOrOpenSchema("<БЕЗ ИМЕНИ 1>"), &main->schema());  // letter case aside

    // A body named by its file opens in an editor of its own, captioned with the name, and is found
    // there the next time; the untouched untitled window is not taken for it.
    Schema* body = resolver.FindOrOpenSchema(Sample().toStdString());
    QVERIFY(body && body != &main->schema());
    QCOMPARE(form.editors().size(), 2);
    QCOMPARE(form.activeEditor()->caption(), Sample());
    QVERIFY(OccupiedCells(*body));
    QCOMPARE(resolver.FindOrOpenSchema(Sample().toStdString()), body);

    // A missing body: code 14 and no window left behind to be found later.
    errorCode = 0;
    QCOMPARE(resolver.FindOrOpenSchema((folder_->path() + QStringLiteral("/missing.mv")).toStdString()), nullptr);
    QCOMPARE(int(errorCode), 14);
    QCOMPARE(form.editors().size(), 2);
    QVERIFY(form.actions().recent[0]->statusTip().isEmpty());  // bodies are not recent projects
}

void MainWindowTest::helpOpensTopicsByContextNumber() {
    ShowHelp(7006);
    QVERIFY(HelpWindow());
    QVERIFY(HelpWindow()->currentFile().endsWith(QStringLiteral("/7006.html")));
    ShowHelp(10005);
    QVERIFY(HelpWindow()->currentFile().endsWith(QStringLiteral("/10005.html")));
    // An unknown number falls back to the contents page, so the loops at the end compare file
    // names: a missing topic would still yield a file, but not one bearing its number.
    ShowHelp(4242);  // no such topic: the contents
    QVERIFY(HelpWindow()->currentFile().endsWith(QStringLiteral("/index.html")));

    // A block's page shows the block as the palette draws it.
    ShowHelp(BlockHelpContext(kAperiodicCode));
    auto* browser = HelpWindow()->findChild<QTextBrowser*>();
    QVERIFY(browser);
    const QImage picture = browser->document()
                               ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("pictures/10.png")))
                               .value<QImage>();
    // Images in different pixel formats do not compare as equal pictures should, so both are
    // brought to RGB32 first.
    QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
             PaletteIcon(kAperiodicCode).pixmap(QSize(41, 41)).toImage().convertToFormat(QImage::Format_RGB32));
    // Left beside the workbench's screenshot, to look at the page as the user sees it.
    if (const QString workbench = qEnvironmentVariable("MIVO_SCREENSHOT"); !workbench.isEmpty())
        QVERIFY(HelpWindow()->grab().save(QFileInfo(workbench).dir().filePath(QStringLiteral("mivo-help.png")), "PNG"));
    HelpWindow()->close();

    // Every part of the palette and every fault has a topic of its own.
    for (const PaletteTab& tab : PaletteTabs())
        for (TypeCode type : tab.types) {
            const std::string file = HelpTopicFile(BlockHelpContext(type), HelpFolders());
            QVERIFY2(file.ends_with("/" + std::to_string(BlockHelpContext(type)) + ".html"), file.c_str());
        }
    // Starts at 1 because code 0 means no error. Fault topics are numbered from 10000, so code 5
    // has 10005.html.
    for (int code = 1; code <= kLastErrorCode; ++code)
        QVERIFY(HelpTopicFile(ErrorHelpContext(code), HelpFolders()).ends_with(std::to_string(10000 + code) + ".html"));
}

void MainWindowTest::screenshotOfTheWorkbench() {
    TMainForm form(Sample());
    form.resize(1200, 760);
    form.show();
    QMdiSubWindow* window = form.mdiArea()->activeSubWindow();
    QVERIFY(window);
    window->resize(900, 420);
    form.activeEditor()->grid()->SetSelection({0, 0, 0, 0});
    // Lets the pending resizing and painting finish, so that the picture shows the new sizes and
    // the selection.
    QApplication::processEvents();
    const QImage picture = form.grab().toImage();
    QVERIFY(!picture.isNull());
    const QByteArray target = qgetenv("MIVO_SCREENSHOT");
    // The picture is saved only when the variable names a file; otherwise the test just proves
    // that the window can be drawn.
    if (!target.isEmpty()) QVERIFY(picture.save(QString::fromUtf8(target), "PNG"));
}

}  // namespace mivo
