// The frequency-domain windows on 1/(s(s+1)(s+2)): each opened from its shortcut, what it shows
// against the core's numbers, and the settings it reads and writes.
#include "frequency_windows_test.h"

#include "analysis/analysis_context.h"
#include "analysis/contour_transfer.h"
#include "analysis/curve_export.h"
#include "analysis/frequency_characteristics.h"
#include "analysis/popov.h"
#include "analysis/ui/godo_form.h"
#include "analysis/ui/godo_reports.h"
#include "analysis/ui/godo_setup_dlg.h"
#include "analysis/ui/lach_setup_dlg.h"
#include "analysis/ui/lafc_form.h"
#include "analysis/ui/ws_form.h"
#include "model/number_text.h"
#include "model/part.h"
#include "model/schema.h"
#include "shell/frequency_commands.h"
#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "shell/result_commands.h"
#include "shell/schema_grid.h"
#include "support/schema_drawing.h"
#include "support/verify_named.h"
#include "widgets/contour_lists.h"
#include "widgets/logic/settings.h"
#include "widgets/plot_area.h"
#include "widgets/zoom_bar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace mivo {
namespace {

// Once the next modal dialog of type `Dialog` is open, `answer` gets it; `seen` tells it was.
template <typename Dialog>
void OnModal(bool& seen, std::function<void(Dialog&)> answer) {
    // `seen` is captured by reference, so the caller's variable has to live until the timer fires.
    // Call this before the action that opens the dialog, because that action returns only after
    // the dialog has closed.
    seen = false;
    // A zero timer fires on the next pass of an event loop, which is the dialog's own loop once it
    // runs modally. If no dialog opens, or one of another type does, `answer` is not called and
    // `seen` stays false.
    QTimer::singleShot(0, [&seen, answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            seen = true;
            answer(*dialog);
        }
    });
}

// The windows sit inside MDI frames, so the cast is tried on the frame's inner widget.
template <typename Window>
Window* FindWindow(const TMainForm& form) {
    // The list comes in creation order by default, so with several windows of one type the oldest
    // is returned.
    for (QMdiSubWindow* frame : form.mdiArea()->subWindowList())
        if (auto* window = qobject_cast<Window*>(frame->widget())) return window;
    // Callers check for null before using the window, which also proves that a command did or did
    // not open it.
    return nullptr;
}

// The key goes to the grid, where the focus is while a user edits, so the shortcut has to work
// from inside the editor and not just from the main window.
void PressCtrl(TMDIChild& editor, Qt::Key key) { QTest::keyClick(editor.grid(), key, Qt::ControlModifier); }

// With MIVO_SCREENSHOTS set, the window's picture goes into that folder as `name`.png.
void SaveScreenshot(QWidget& window, const char* name) {
    // An unset variable and an empty one both mean no picture. The folder is expected to exist, as
    // it is not created here.
    if (const QByteArray folder = qgetenv("MIVO_SCREENSHOTS"); !folder.isEmpty())
        window.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) +
                           QStringLiteral(".png"));
}

// The hodograph window the command opened, once its study ran.
TGodoForm* StudiedHodograph(const TMainForm& form) {
    // A null result covers both failures: no window of this type, or a study that did not finish
    // within 20 seconds.
    TGodoForm* window = FindWindow<TGodoForm>(form);
    if (!window) return nullptr;
    // The spy is attached before computed() is read, so a study that ends while waiting is caught;
    // one that ended earlier is seen by computed().
    QSignalSpy studied(window, &TGodoForm::studied);
    return window->computed() || studied.wait(20000) ? window : nullptr;
}

// Gives the expected values straight from the core for the contour from point 0 to point 1, the
// letters A and B, so a window's text can be compared with a result that did not pass through the
// window.
ContourTransfer CoreTransfer(Schema& schema) {
    ContourTransfer w;
    // The context is global and shared with the windows, so the flag is switched off just for this
    // call and then put back as it was.
    const bool front = analysisContext.bringToFront;
    analysisContext.bringToFront = false;
    DeriveContourTransfer(schema, 0, 1, analysisContext, w);
    analysisContext.bringToFront = front;
    return w;
}

}  // namespace

// Qt Test runs this before each test function, so settings written by one test, such as wsType or
// pfcMax, do not reach the next.
void FrequencyWindowsTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    // Points the configuration folder at the temporary one before a window can read or write
    // settings, which keeps the user's own settings out of the tests. The folder has to be created
    // first, as its path is used here.
    qputenv("XDG_CONFIG_HOME", (folder_->path() + QStringLiteral("/config")).toUtf8());
    workbenchSettings = WorkbenchSettings{};
    // Makes A to B the contour used last, so no test inherits a contour from the one before.
    analysisContext.lastStart = 0;
    analysisContext.lastEnd = 1;
    // Collects the messages that would otherwise be shown to the user; the tests read the latest
    // one with messages.back().
    ui_ = std::make_unique<testing::ScriptedUserInterface>();
}

// Releases in the reverse order of init(); destroying the temporary folder object also deletes the
// files the test saved there.
void FrequencyWindowsTest::cleanup() {
    ui_.reset();
    folder_.reset();
}

// Draws the open chain whose transfer function is 1/(s(s+1)(s+2)) and makes it the active editor,
// because the commands work on the active one.
TMDIChild* FrequencyWindowsTest::ThirdOrderEditor(TMainForm& form) {
    TMDIChild* editor = form.NewWindow();
    Schema& schema = editor->schema();
    testing::Draw(schema, "0 lR 7 lR 10 lR 10 lR");
    // Blocks and lines alternate along the row, so column 6 holds the last block. With T = K = 0.5
    // its 0.5/(0.5*s+1) equals 1/(s+2). The cast to a reference throws if another kind of block
    // stands there.
    auto& last = dynamic_cast<ParamBlock&>(*schema.At(6, 0));
    last.params[0] = 0.5;  // T
    last.params[1] = 0.5;  // K
    // The points go on lines, not on blocks: A in column 1 right after the start block, B in
    // column 7 after the last one.
    testing::MarkPoint(schema, 0, 1, 0);
    testing::MarkPoint(schema, 1, 7, 0);
    // setActiveSubWindow() takes the MDI frame, not the widget inside it, so the frame of this
    // editor is looked up first.
    for (QMdiSubWindow* frame : form.mdiArea()->subWindowList())
        if (frame->widget() == editor) form.mdiArea()->setActiveSubWindow(frame);
    editor->grid()->setFocus();
    return editor;
}

// Draws the same linear chain behind a nonlinear block of the given type and closes it into a
// loop. The second row carries the signal from column 11 back to the block in column 2.
TMDIChild* FrequencyWindowsTest::LoopEditor(TMainForm& form, int nonlinearType) {
    TMDIChild* editor = form.NewWindow();
    Schema& schema = editor->schema();
    testing::Draw(schema, "0 lR 2 lR " + std::to_string(nonlinearType) +
                              " lR 7 lR 10 lR 10 lB\n"
                              ". . rT rL rL rL rL rL rL rL rL tL");
    auto& last = dynamic_cast<ParamBlock&>(*schema.At(10, 0));
    last.params[0] = 0.5;  // T
    last.params[1] = 0.5;  // K
    // A lies after the block that closes the loop and B after the last block, so the contour
    // contains the nonlinear block and the whole linear part.
    testing::MarkPoint(schema, 0, 3, 0);
    testing::MarkPoint(schema, 1, 11, 0);
    return editor;
}

// A row number and a point's index differ as soon as a letter is skipped. Here only points 0 and 2
// are marked, so row 1 of the list is point 2, and start() and end() must return the index.
void FrequencyWindowsTest::contourListsNameTheMarkedPoints() {
    Schema schema;
    testing::Draw(schema, "0 lR 7 lR");
    testing::MarkPoint(schema, 0, 1, 0);
    testing::MarkPoint(schema, 2, 3, 0);
    ContourLists lists;
    lists.Fill(schema, ContourLists::Preselect::FirstRows, 0, 1);
    QCOMPARE(lists.endList()->count(), 2);
    QCOMPARE(lists.endList()->item(1)->text(), QStringLiteral("Точка C"));
    // The second row is point C, not B.
    QCOMPARE(lists.start(), 0);
    QCOMPARE(lists.end(), 2);
    // The contour used last is found by its letter.
    lists.Fill(schema, ContourLists::Preselect::LastContour, 2, 0);
    QCOMPARE(lists.start(), 2);
    QCOMPARE(lists.end(), 0);
    // Row 1 is point C, which is also the start, so the check has to fail and pass on the caller's
    // own text.
    lists.endList()->setCurrentRow(1);
    QVERIFY(!lists.CheckDistinct("Начало и конец контура не должны совпадать."));
    QCOMPARE(ui_->messages.back(), std::string("Начало и конец контура не должны совпадать."));
    // Opened again from a window: the contour shown and fixed.
    lists.ShowFixed(2, 0);
    QVERIFY(!lists.startList()->isEnabled());
    QCOMPARE(lists.start(), 2);
    QCOMPARE(lists.end(), 0);
}

// Goes through the life of the commands: enabled with an editor present, started by shortcut,
// cancelled in their dialogs, and disabled once the last editor has closed.
void FrequencyWindowsTest::commandsFollowTheActiveEditor() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    InstallResultCommands(form);
    InstallFrequencyCommands(form);
    const auto& calc = form.actions().calculations;
    // In menu order: transient, phase portrait, LAFC, hodograph, W(s), Popov, input-output.
    for (int i : {2, 3, 4, 5}) QVERIFY(calc[static_cast<std::size_t>(i)]->isEnabled());
    QCOMPARE(calc[4]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));

    // Ctrl+W on the editor opens W(s) and leaves the editor open.
    TMDIChild* editor = ThirdOrderEditor(form);
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Ctrl+W is also a common key for closing a document window, so the count has to grow by
    // exactly one while the editor stays listed.
    const int before = static_cast<int>(form.mdiArea()->subWindowList().size());
    PressCtrl(*editor, Qt::Key_W);
    QVERIFY(FindWindow<TWSForm>(form));
    QCOMPARE(static_cast<int>(form.mdiArea()->subWindowList().size()), before + 1);
    QVERIFY(form.editors().contains(editor));
    QCOMPARE(editor->openResultWindows(), 1);

    // Its printing is offered once it shows a formula.
    TWSForm* ws = FindWindow<TWSForm>(form);
    // The main form's print action follows the window's state: there is nothing to print until
    // Output() has produced a formula.
    QVERIFY(!form.actions().print->isEnabled());
    QVERIFY(ws->Output());
    QVERIFY(form.actions().print->isEnabled());

    // The other shortcuts ask their setup dialogs on the editor; cancelled, no window opens.
    struct Shortcut {
        Qt::Key key;
        QString title;
    };
    for (const Shortcut& shortcut : {Shortcut{Qt::Key_L, QStringLiteral("Настройка ЛАЧХ/ФЧХ")},
                                     Shortcut{Qt::Key_G, QStringLiteral("Настройка годографа")},
                                     Shortcut{Qt::Key_P, QStringLiteral("Настройка критерия Попова")}}) {
        // The closed dialog leaves no window active offscreen.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The W(s) window opened above may still be the active one, so the editor is activated
        // again before each key press.
        for (QMdiSubWindow* frame : form.mdiArea()->subWindowList())
            if (frame->widget() == editor) form.mdiArea()->setActiveSubWindow(frame);
        editor->grid()->setFocus();
        bool seen = false;
        QString title;
        // `title` can be captured by reference because the key press below returns only after the
        // dialog has been rejected.
        OnModal<QDialog>(seen, [&title](QDialog& dialog) {
            title = dialog.windowTitle();
            dialog.reject();
        });
        PressCtrl(*editor, shortcut.key);
        QVERIFY(seen);
        QCOMPARE(title, shortcut.title);
        // The one result window is still W(s) from before; a cancelled dialog must not add to the
        // count.
        QCOMPARE(editor->openResultWindows(), 1);
    }

    // Without an editor window the commands are off.
    form.mdiArea()->closeAllSubWindows();
    QVERIFY(form.editors().isEmpty());
    for (int i : {2, 3, 4, 5}) QVERIFY(!calc[static_cast<std::size_t>(i)]->isEnabled());
}

void FrequencyWindowsTest::transferFunctionShowsBothForms() {
    // Set before the window opens, since the window takes its initial form from the settings: 0 is
    // the polynomial form, 1 the factored one.
    workbenchSettings.wsType = 0;
    TMainForm form;
    form.show();
    InstallFrequencyCommands(form);
    TMDIChild* editor = ThirdOrderEditor(form);
    const ContourTransfer core = CoreTransfer(editor->schema());
    form.actions().calculations[4]->trigger();
    TWSForm* window = FindWindow<TWSForm>(form);
    QVERIFY(window);

    // The form read from the settings; the first two marked points preselected.
    QVERIFY(window->polynomialButton()->isChecked());
    QCOMPARE(window->contour()->start(), 0);
    QCOMPARE(window->contour()->end(), 1);
    QVERIFY(!window->printButton()->isEnabled());
    QVERIFY(window->Output());
    QCOMPARE(window->formulaText().toStdString(), core.polynomialForm);
    // The literal text backs up the comparison with the core: s(s+1)(s+2) multiplied out is
    // s^3+3*s^2+2*s.
    QCOMPARE(window->formulaText(), QStringLiteral("WAB(s)=(1)/(s^3+3*s^2+2*s)"));
    QVERIFY(window->printButton()->isEnabled());
    QVERIFY(window->formulaPicture().width() > 100);
    testing::VerifyNamed(*window);

    // The factored form, kept in the settings.
    window->factoredButton()->setChecked(true);
    // The choice is stored as soon as the button changes, before a new formula is asked for.
    QCOMPARE(workbenchSettings.wsType, 1);
    QVERIFY(window->Output());
    QCOMPARE(window->formulaText().toStdString(), core.factoredForm);
    window->CopyText();
    QCOMPARE(QApplication::clipboard()->text(), window->formulaText());

    // The same point twice is refused with the message.
    window->contour()->endList()->setCurrentRow(0);
    QVERIFY(!window->Output());
    QCOMPARE(ui_->messages.back(), std::string("Начало и конец контура не должны совпадать!"));
    SaveScreenshot(*window, "ws_form");
}

void FrequencyWindowsTest::characteristicsShowTheContoursRanges() {
    // Phase limits are set by hand while L keeps its autoscale, so the dialog must open with the
    // phase fields enabled and those of L disabled.
    workbenchSettings.pfcAutoscale = false;
    workbenchSettings.pfcMin = -200;
    workbenchSettings.pfcMax = 10;
    TMainForm form;
    form.show();
    InstallFrequencyCommands(form);
    TMDIChild* editor = ThirdOrderEditor(form);
    const ContourTransfer core = CoreTransfer(editor->schema());

    // The dialog starts from the settings; a max below its min is refused, then L's own limits are kept.
    bool seen = false;
    // Queued before the command is triggered. Index 0 of the edits belongs to L and index 1 to the
    // phase. A maximum of -300 under the minimum of -200 leaves the dialog open with a message; 20
    // is then accepted.
    OnModal<TLACHSetupDlg>(seen, [this](TLACHSetupDlg& dialog) {
        SaveScreenshot(dialog, "lach_setup_dlg");
        testing::VerifyNamed(dialog);
        QVERIFY(dialog.amplitudeAutoscale()->isChecked());
        QVERIFY(!dialog.phaseAutoscale()->isChecked());
        QVERIFY(!dialog.minEdit(0)->isEnabled());
        QVERIFY(dialog.minEdit(1)->isEnabled());
        QCOMPARE(dialog.minEdit(1)->text(), QStringLiteral("-200"));
        dialog.maxEdit(1)->setText(QStringLiteral("-300"));
        dialog.okButton()->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(ui_->messages.back(), std::string("Недопустимое значение параметра!"));
        dialog.maxEdit(1)->setText(QStringLiteral("20"));
        // Hiding both charts is impossible.
        dialog.showAmplitude()->setChecked(false);
        dialog.showPhase()->setChecked(false);
        // Clearing the second box switches the first one on again, so at least one chart remains
        // chosen.
        QVERIFY(dialog.showAmplitude()->isChecked());
        dialog.showAmplitude()->setChecked(true);
        dialog.showPhase()->setChecked(true);
        dialog.okButton()->click();
    });
    form.actions().calculations[2]->trigger();
    QVERIFY(seen);
    QCOMPARE(workbenchSettings.pfcMax, 20.0);
    TLAFCForm* window = FindWindow<TLAFCForm>(form);
    QVERIFY(window);
    testing::VerifyNamed(*window);

    // Repeats what the dialog was left with, phase from -200 to 20 and L autoscaled, so the core
    // computes the ranges from the same input as the window.
    CharacteristicSettings settings;
    settings.phaseAutoscale = false;
    settings.phaseMinDegrees = -200;
    settings.phaseMaxDegrees = 20;
    const CharacteristicRanges expected = ComputeCharacteristicRanges(core.zeroPoleForm, core.delay, -3, 3, settings);
    QCOMPARE(window->ranges().amplitude.top, expected.amplitude.top);
    QCOMPARE(window->ranges().amplitude.bottom, expected.amplitude.bottom);
    QCOMPARE(window->ranges().phase.bottom, expected.phase.bottom);
    QCOMPARE(window->ranges().phase.top, expected.phase.top);

    // The read-out at the middle column is w = 1; the saved export is the core's.
    PlotArea* chart = window->chart(Characteristic::Amplitude);
    // The middle of lg w from -3 to 3 is 0, which is w = 1 and appears in panel 3. Row 0 is the
    // top edge of the chart, so panel 1 shows the upper limit of L.
    window->ReadOut(Characteristic::Amplitude, QPoint(chart->width() / 2, 0));
    QCOMPARE(window->statusPanels()[0]->text(), QStringLiteral("ЛАЧХ[ДБ]"));
    QCOMPARE(window->statusPanels()[3]->text(), QStringLiteral("0"));
    QCOMPARE(window->statusPanels()[1]->text().toStdString(), FormatNumber(expected.amplitude.top));
    const QString path = folder_->path() + QStringLiteral("/phase.txt");
    QVERIFY(window->SaveCharacteristic(Characteristic::Phase, path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll().toStdString(),
             CharacteristicExport(core.zeroPoleForm, core.delay, -3, 3, Characteristic::Phase));

    // The horizontal bar narrows the lg w window and the autoscaled L range follows it.
    window->SetFrequencyBar(500, 625);  // lg w 0 .. 2
    QCOMPARE(window->lgwLo(), 0.0);
    QCOMPARE(window->lgwHi(), 2.0);
    // Only L is autoscaled, so narrowing the window changes its range while the phase keeps its
    // fixed limits.
    settings.lgwMin = 0;
    settings.lgwMax = 2;
    QCOMPARE(window->ranges().amplitude.bottom,
             ComputeCharacteristicRanges(core.zeroPoleForm, core.delay, 0, 2, settings).amplitude.bottom);
    SaveScreenshot(*window, "lafc_form");

    // "Св-ва" again with L hidden: its chart and bar go, the phase chart takes their room.
    const int phaseHeight = window->chart(Characteristic::Phase)->height();
    OnModal<TLACHSetupDlg>(seen, [](TLACHSetupDlg& dialog) {
        QVERIFY(!dialog.contour()->endList()->isEnabled());
        QVERIFY(dialog.okButton()->isEnabled());
        dialog.showAmplitude()->setChecked(false);
        dialog.okButton()->click();
    });
    window->propertiesButton()->click();
    QVERIFY(seen);
    QVERIFY(!window->chart(Characteristic::Amplitude)->isVisible());
    QVERIFY(!window->valueBar(Characteristic::Amplitude)->isVisible());
    // The layout is redone in later events, so the height is polled instead of being read once.
    QTRY_VERIFY(window->chart(Characteristic::Phase)->height() > phaseHeight);
}

void FrequencyWindowsTest::hodographReportsAStableLoop() {
    TMainForm form;
    form.show();
    InstallFrequencyCommands(form);
    ThirdOrderEditor(form);
    bool seen = false;
    // Choosing the manual scale opens the limit fields and the auto button fills them in; OK then
    // stores both the mode, as 3, and the box in the settings.
    OnModal<TGodoSetupDlg>(seen, [](TGodoSetupDlg& dialog) {
        testing::VerifyNamed(dialog);
        // A linear contour has no curve to ask for.
        QVERIFY(!dialog.curveBox()->isEnabled());
        QVERIFY(dialog.scaleButton(AutoscaleType::Both)->isChecked());
        dialog.scaleButton(AutoscaleType::Manual)->click();
        QVERIFY(dialog.boxEdit(0)->isEnabled());
        dialog.autoButton()->click();
        QCOMPARE(dialog.boxEdit(2)->text(), QStringLiteral("1"));
        dialog.okButton()->click();
    });
    form.actions().calculations[3]->trigger();
    QVERIFY(seen);
    QCOMPARE(workbenchSettings.godoAutoscaleType, 3);
    QCOMPARE(workbenchSettings.reMax, 1.0);
    // The window opens before its study is complete, so the report and the box can be read only
    // after this wait.
    TGodoForm* window = StudiedHodograph(form);
    QVERIFY(window);
    QVERIFY(window->study().report);
    QCOMPARE(window->visibleBox().reMax, 1.0);
    testing::VerifyNamed(*window);

    OnModal<TForm7>(seen, [](TForm7& report) {
        testing::VerifyNamed(report);
        QCOMPARE(report.lines().front(), QStringLiteral("Устойчива"));
        // Octave's margin() of 1/(s(s+1)(s+2)): 15.563 dB.
        QVERIFY(report.lines()[2].startsWith(QStringLiteral("Запас по амплитуде: 15.56")));
        report.accept();
    });
    window->reportButton()->click();
    QVERIFY(seen);

    // "Свойства" again: only the scaling can change; the plot takes the new box.
    OnModal<TGodoSetupDlg>(seen, [](TGodoSetupDlg& dialog) {
        QVERIFY(!dialog.contour()->startList()->isEnabled());
        QVERIFY(!dialog.hodographBox()->isEnabled());
        QVERIFY(!dialog.frequencyBar()->isEnabled());
        QVERIFY(dialog.boxEdit(0)->isEnabled());
        dialog.boxEdit(0)->setText(QStringLiteral("-3"));
        dialog.boxEdit(3)->setText(QStringLiteral("-2"));  // Im max below Im min
        dialog.okButton()->click();
        QVERIFY(dialog.isVisible());
        dialog.boxEdit(3)->setText(QStringLiteral("1"));
        dialog.okButton()->click();
    });
    window->propertiesButton()->click();
    QVERIFY(seen);
    QCOMPARE(ui_->messages.back(), std::string("Недопустимое значение параметра!"));
    QCOMPARE(window->visibleBox().reMin, -3.0);
    QCOMPARE(window->visibleBox().imMax, 1.0);

    // The locator at the plot's centre reads the middle of the box to a pixel.
    PlotArea* plot = window->plotArea();
    window->Locate(QPoint(plot->width() / 2, plot->height() / 2));
    // Re runs from -3 to 1, so the centre is -1 and one pixel is 4/width. The centre of Im is -0.5
    // in a box 3 units high, so there one pixel is 3/height.
    QVERIFY(qAbs(window->locator()[0]->text().toDouble() + 1.0) <= 4.0 / plot->width());
    QVERIFY(qAbs(window->locator()[1]->text().toDouble() + 0.5) <= 3.0 / plot->height());
    SaveScreenshot(*window, "godo_form");
}

void FrequencyWindowsTest::hodographFindsTheRelaysCycle() {
    TMainForm form;
    form.show();
    InstallFrequencyCommands(form);
    TMDIChild* editor = LoopEditor(form, 23);  // an ideal relay of level 1
    bool seen = false;
    // The step of the nonlinear curve can be edited only once the curve itself is asked for, and
    // the curve is offered because this contour has a nonlinear block.
    OnModal<TGodoSetupDlg>(seen, [](TGodoSetupDlg& dialog) {
        SaveScreenshot(dialog, "godo_setup_dlg");
        QVERIFY(dialog.curveBox()->isEnabled());
        QVERIFY(!dialog.stepEdit()->isEnabled());
        dialog.curveBox()->setChecked(true);
        QVERIFY(dialog.stepEdit()->isEnabled());
        dialog.okButton()->click();
    });
    form.actions().calculations[3]->trigger();
    QVERIFY(seen);
    QVERIFY(workbenchSettings.godoShowWne);
    TGodoForm* window = StudiedHodograph(form);
    QVERIFY(window);

    // The curve saved is the core's for the same request.
    HodographStudy core;
    // The direct call to the core must not bring windows forward. It takes the request from the
    // window's own choice, so both curves come from the same input.
    analysisContext.bringToFront = false;
    // The returned value is true on a fault, hence the negation.
    QVERIFY(!StudyHodograph(editor->schema(), window->choice().request, analysisContext, core));
    analysisContext.bringToFront = true;
    QVERIFY(!core.curve.empty());
    const QString path = folder_->path() + QStringLiteral("/curve.txt");
    // True selects the curve of the nonlinear block, which is why the file is compared with
    // core.curve.
    QVERIFY(window->SaveCurve(true, path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll().toStdString(), CurveExport(core.curve));

    // -pi A/4 meets W(j sqrt 2) = -1/6: a stable cycle.
    OnModal<TForm7>(seen, [](TForm7& report) {
        SaveScreenshot(report, "form7");
        QVERIFY(report.lines().contains(QStringLiteral("Возможны колебания:")));
        QVERIFY(report.lines().contains(QStringLiteral("Устойчивы (автоколебания)")));
        // The cycle's frequency is sqrt 2, about 1.414. Exactly one matching line means that a
        // single cycle was found; its amplitude follows from pi*A/4 = 1/6, so A is about 0.212.
        QVERIFY(report.lines().filter(QStringLiteral("Частота: 1.41")).size() == 1);
        report.accept();
    });
    window->reportButton()->click();
    QVERIFY(seen);
}

// The Popov command reuses the hodograph's setup dialog and window under other titles, so the same
// helpers find them, and the result is told apart by study().popov.
void FrequencyWindowsTest::popovLineIsFoundForALinearSector() {
    TMainForm form;
    form.show();
    InstallFrequencyCommands(form);
    LoopEditor(form, 21);  // a saturation, in the sector [0, 1]
    bool seen = false;
    OnModal<TGodoSetupDlg>(seen, [](TGodoSetupDlg& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Настройка критерия Попова"));
        QVERIFY(!dialog.curveBox()->isEnabled());
        dialog.okButton()->click();
    });
    form.actions().calculations[5]->trigger();
    QVERIFY(seen);
    TGodoForm* window = StudiedHodograph(form);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Прямая Попова"));
    QVERIFY(window->study().popov);
    const PopovResult& popov = *window->study().popov;
    // The linear part crosses the real axis at -1/6, to the right of -1/k = -1 for the sector's
    // upper bound k = 1, so a line through -1 can leave the whole curve on its right.
    QVERIFY(popov.lineFound);
    QCOMPARE(popov.minusInverseK, -1.0);
    QVERIFY(window->popovWindow());
    // The results stand in a separate window that must stay above the plot, or a click on the plot
    // would cover them.
    QVERIFY(window->popovWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
    SaveScreenshot(*window->popovWindow(), "popov_wnd");
    testing::VerifyNamed(*window->popovWindow());
    SaveScreenshot(*window, "popov_form");
    QCOMPARE(window->popovWindow()->results()[2]->text(), QStringLiteral("Замкнутая система устойчива."));
    QCOMPARE(window->popovLineLabel()->text(), QStringLiteral("-1/k=-1"));
}

}  // namespace mivo
