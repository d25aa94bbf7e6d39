// The first session of a new user: where result windows go, a window that computes, the exit, the
// questions asked while the project named at start opens, and help from a dialog.
#include "first_session_test.h"

#include "blocks/plugin_policy.h"
#include "model/part_registry.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/transient_run.h"
#include "model/user_interface.h"
#include "shell/logic/schema_edits.h"
#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "shell/prompts.h"
#include "shell/property_dialog.h"
#include "shell/qt_user_interface.h"
#include "shell/result_commands.h"
#include "support/verify_named.h"
#include "views/tht_form.h"
#include "widget_test_support.h"
#include "widgets/help_window.h"
#include "widgets/logic/settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace mivo {
namespace {

QString Sample(const char* name) { return testing::ExamplesFolder() + QLatin1Char('/') + QLatin1String(name); }

// F9 on the active editor with its setup dialog accepted; the window of the study.
ThtForm* StartTransient(TMainForm& form) {
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    form.actions().calculations[0]->trigger();
    const auto windows = form.mdiArea()->subWindowList();
    for (QMdiSubWindow* window : windows)
        if (auto* study = qobject_cast<ThtForm*>(window->widget())) return study;
    return nullptr;
}

// What Qt writes to its log while a test listens.
QStringList qtMessages;
void KeepMessage(QtMsgType, const QMessageLogContext&, const QString& text) { qtMessages << text; }

QMdiSubWindow* FrameOf(QWidget* widget) { return qobject_cast<QMdiSubWindow*>(widget->parentWidget()); }

// Where the close button of a sub-window's caption is, as its style lays the caption out.
QPoint CloseButtonCentre(const QMdiSubWindow& frame) {
    QStyleOptionTitleBar option;
    option.initFrom(&frame);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = frame.windowFlags();
    option.titleBarState = int(frame.windowState());
    option.text = frame.windowTitle();
    option.rect = QRect(0, 0, frame.width(), frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame));
    return frame.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &frame).center();
}

// The pointer moves onto the button first: a frame finds what is pressed from where the pointer hovers.
// A maximised frame has its buttons at the right of the main window's menu bar.
void PressCloseButton(TMainForm& form, QMdiSubWindow& frame) {
    QWidget* target = &frame;
    QPoint at;
    if (frame.isMaximized()) {
        target = form.menuBar()->cornerWidget(Qt::TopRightCorner);
        QStyleOptionComplex option;
        option.initFrom(target);
        option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        at = target->style()
                 ->subControlRect(QStyle::CC_MdiControls, &option, QStyle::SC_MdiCloseButton, target)
                 .center();
    } else {
        at = CloseButtonCentre(frame);
    }
    QVERIFY(target);
    QTest::mouseMove(target, at);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
}

}  // namespace

void FirstSessionTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", (folder_->path() + QStringLiteral("/config")).toUtf8());
    workbenchSettings = WorkbenchSettings{};
}

void FirstSessionTest::cleanup() {
    endTime = 10.0;
    folder_.reset();
}

void FirstSessionTest::resultWindowsKeepTheRoomOfTheFrame() {
    testing::ScriptedUserInterface ui;
    TMainForm form(Sample("open_loop.mv"));
    InstallResultCommands(form);
    form.resize(1600, 900);
    form.show();
    QApplication::processEvents();
    const QSize area = form.mdiArea()->viewport()->size();

    // Opened over a maximised editor, the study is maximised too and fills the frame.
    FrameOf(form.activeEditor())->showMaximized();
    ThtForm* study = StartTransient(form);
    QVERIFY(study);
    QSignalSpy done(study, &ThtForm::pageDone);
    QVERIFY(done.wait(20000));
    QMdiSubWindow* frame = FrameOf(study);
    QVERIFY(frame->isMaximized());
    QCOMPARE(frame->size(), area);

    // "Каскад": every window keeps most of the frame, inside it, each offset from the one below.
    form.actions().cascade->trigger();
    const auto windows = form.mdiArea()->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(windows.size(), 2);
    for (const QMdiSubWindow* window : windows) {
        QVERIFY(!window->isMaximized());
        QCOMPARE(window->size(), QSize(area.width() * 4 / 5, area.height() * 4 / 5));
        QVERIFY(QRect(QPoint(0, 0), area).contains(window->geometry()));
    }
    QVERIFY(windows[1]->x() > windows[0]->x() && windows[1]->y() > windows[0]->y());
    QCOMPARE(windows.back(), frame);  // the active window stays on top
}

void FirstSessionTest::aComputingWindowRefusesItsCloseButtonAndStops() {
    // The close button on the frame's caption, and in the menu bar while the frame is maximised.
    for (const bool maximised : {false, true}) {
        testing::ScriptedUserInterface ui;
        TMainForm form(Sample("open_loop.mv"));
        InstallResultCommands(form);
        form.resize(1000, 700);
        form.show();
        endTime = 1000.0;  // after the project, which sets the page length
        if (maximised) FrameOf(form.activeEditor())->showMaximized();
        ThtForm* study = StartTransient(form);
        QVERIFY(study);
        QPointer<QMdiSubWindow> frame = FrameOf(study);
        QVERIFY(frame);
        QCOMPARE(frame->isMaximized(), maximised);
        std::int64_t stepsAtClose = -1;
        bool openAfterClose = false;
        const auto connection = connect(study, &ThtForm::progressed, study, [&] {
            if (stepsAtClose >= 0) return;
            stepsAtClose = study->run().stepsDone();
            PressCloseButton(form, *frame);
            openAfterClose = frame && frame->isVisible();
        });
        QSignalSpy done(study, &ThtForm::pageDone);
        QVERIFY(done.wait(20000));
        disconnect(connection);
        QVERIFY(openAfterClose);
        QVERIFY(frame && frame->isVisible());
        QCOMPARE(stepsAtClose, std::int64_t{kStepsPerProgress});
        QCOMPARE(study->run().stepsDone(), stepsAtClose);  // the press stopped the page there
        // Idle, the same button closes it.
        PressCloseButton(form, *frame);
        QTRY_VERIFY(frame.isNull());
    }
}

void FirstSessionTest::exitWithAResultWindowOpenIsQuiet() {
    testing::ScriptedUserInterface ui;
    TMainForm form(Sample("open_loop.mv"));
    InstallResultCommands(form);
    form.resize(1600, 900);
    form.show();
    ThtForm* study = StartTransient(form);
    QVERIFY(study);
    QSignalSpy done(study, &ThtForm::pageDone);
    QVERIFY(done.wait(20000));
    // Half the field full of blocks, the sample's loop in the other half.
    Schema& schema = form.editors().front()->schema();
    for (int col = 100; col < kFieldSize; ++col)
        for (int row = 0; row < kFieldSize; ++row) PlaceOrDeletePart(schema, col, row, 7);
    schema.modified = 0;
    QApplication::processEvents();
    qtMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepMessage);
    // How long it takes is measured in bench/shell.
    const bool closed = form.close();
    qInstallMessageHandler(previous);
    QVERIFY(closed);
    // The editor closes first and takes its result window with it: nothing is left to warn about.
    QCOMPARE(qtMessages, QStringList());
}

void FirstSessionTest::questionsStandOverTheMainWindowInRussian() {
    QtUserInterface dialogs;
    UserInterface* previous = SetUserInterface(&dialogs);
    TMainForm form;
    form.show();
    struct Seen {
        bool overTheFrame = false;
        QStringList buttons;
    };
    // Answers the box that opens with the button captioned `answer` (accelerators left out).
    const auto answerWith = [&form](Seen& seen, const QString& answer) {
        QTimer::singleShot(0, [&form, &seen, answer] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            seen.overTheFrame = box->parentWidget() && box->parentWidget()->window() == &form && form.isVisible();
            for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
                if (!button->isVisible() || button->text().isEmpty()) continue;
                seen.buttons << QString(button->text()).remove(QLatin1Char('&'));
                if (seen.buttons.back() == answer) QTimer::singleShot(0, button, &QAbstractButton::click);
            }
            seen.buttons.sort();
        });
    };

    // The plug-in question of the project named at start, and the fault of a file that is no project.
    Seen plugin;
    answerWith(plugin, QStringLiteral("Нет"));
    form.OpenAtStart(Sample("plugin_atan2.mv"));
    SetPluginPermission(PluginPermission::Ask);
    QVERIFY(plugin.overTheFrame);
    QCOMPARE(plugin.buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
    const QString text = folder_->path() + QStringLiteral("/notes.mv");
    {
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just some notes\r\n");
    }
    Seen fault;
    answerWith(fault, QStringLiteral("OK"));
    form.OpenAtStart(text);
    QVERIFY(fault.overTheFrame);
    QCOMPARE(form.editors().size(), 1);  // the new window stays to work in

    // The question on unsaved work and the file dialog.
    Seen save;
    answerWith(save, QStringLiteral("Отмена"));
    QCOMPARE(CurrentPrompts().AskYesNoCancel(&form, QStringLiteral("Сохранить?")), Answer::Cancel);
    QCOMPARE(save.buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")}));
    Seen open;
    answerWith(open, QStringLiteral("Отмена"));
    QVERIFY(!CurrentPrompts().OpenProjectName(&form, QString()));
    QVERIFY(open.buttons.contains(QStringLiteral("Открыть")));
    QVERIFY(open.buttons.contains(QStringLiteral("Отмена")));
    SetUserInterface(previous);
}

void FirstSessionTest::helpAskedFromADialogStandsAboveIt() {
    TMainForm form;
    form.show();
    auto part = CreatePart(7);
    auto* block = dynamic_cast<ParamBlock*>(part.get());
    QVERIFY(block);
    TPropertyDlg dialog(*block, &form);
    bool aboveTheDialog = false;
    QTimer::singleShot(0, [&] {
        QTest::keyClick(&dialog, Qt::Key_F1);
        THelpForm* help = HelpWindow();
        if (help) testing::VerifyNamed(*help);
        // The window system keeps a window above the one it is transient for.
        aboveTheDialog = help && help->isVisible() && help->windowHandle() &&
                         help->windowHandle()->transientParent() == dialog.windowHandle();
        dialog.reject();
    });
    dialog.exec();
    QVERIFY(aboveTheDialog);
    // The dialog done, the help window stays open on its own.
    QPointer<THelpForm> help = HelpWindow();
    QVERIFY(help && help->isVisible());
    QVERIFY(!help->parentWidget());
    help->close();
}

}  // namespace mivo
