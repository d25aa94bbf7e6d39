// The transient window: the F9 command, pages, cancel, export, picture and the setup dialog.
#include "transient_window_test.h"

#include "model/number_text.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/transient_run.h"
#include "shell/mdi_child.h"
#include "support/scripted_user_interface.h"
#include "support/verify_named.h"
#include "views/tht_form.h"
#include "views/tht_setup_dlg.h"
#include "views/transient_command.h"
#include "views_test_support.h"
#include "widgets/colour_grid.h"
#include "widgets/logic/settings.h"
#include "widgets/plot/plot_frame.h"
#include "widgets/plot_area.h"
#include "widgets/readout_bar.h"
#include "widgets/zoom_bar.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace mivo {

namespace {

// A null dialog is recorded as a failure and not touched, since QVERIFY returns from the function;
// that return is also why this has to be a void function.
void Accept(ThtSetupDlg* dialog) {
    QVERIFY(dialog);
    dialog->accept();
}

// F9 on the editor with the setup dialog accepted as it opens; waits for the first page.
ThtForm* StartAndWait(TMDIChild& editor) {
    testing::WhenModal<ThtSetupDlg>(Accept);
    ThtForm* form = StartTransientResponse(editor);
    if (!form) return nullptr;
    // The spy misses nothing although the window already exists: the first page runs from the
    // event loop, which wait() drives.
    QSignalSpy done(form, &ThtForm::pageDone);
    if (!done.wait(20000)) return nullptr;
    return form;
}

// One line of an exported curve: the time and the value.
struct ExportLine {
    double t;
    double v;
};

// A line is two 23-character numbers with a space between. Trimming drops the leading space of a
// positive time, leaving 22 characters, so left(23) takes the time with the separator and mid(23)
// the value. A file that cannot be opened, or a single unreadable line, gives an empty list, so
// the callers' size checks fail rather than pass on part of the data.
std::vector<ExportLine> ReadExport(const QString& path) {
    std::vector<ExportLine> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        const auto t = ReadNumber(line.left(23).toStdString());
        const auto v = ReadNumber(line.mid(23).toStdString());
        if (!t || !v) return {};
        lines.push_back({*t, *v});
    }
    return lines;
}

}  // namespace

// Runs before each test function. With the loop's step of 0.01, an end time of 10 makes a page of
// 1000 steps, the count many checks below rely on.
void TransientWindowTest::init() {
    workbenchSettings = WorkbenchSettings{};
    endTime = 10.0;
}

void TransientWindowTest::firstOrderLoopRunsExportsAndContinues() {
    TMDIChild editor(QStringLiteral("<без имени 1>"));
    testing::DrawFirstOrderLoop(editor, false);
    ThtForm* form = StartAndWait(editor);
    QVERIFY(form);
    QCOMPARE(editor.openResultWindows(), 1);
    QCOMPARE(form->run().stepsDone(), 1000);
    testing::VerifyNamed(*form);

    // Another dialog changes the schema's step meanwhile: the study's time axis keeps its own.
    editor.schema().step = 0.5;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.txt"));
    QVERIFY(form->SaveCurve(0, path));
    const std::vector<ExportLine> lines = ReadExport(path);
    QCOMPARE(lines.size(), std::size_t{1000});
    for (std::size_t j = 0; j < lines.size(); ++j) {
        QVERIFY(std::abs(lines[j].t - 0.01 * static_cast<double>(j)) < 1e-12);
        QVERIFY2(std::abs(lines[j].v - testing::FirstOrderLoopResponse(lines[j].t)) < 0.02,
                 qPrintable(QString::number(j)));
    }

    // "Далее" goes on from the state reached: no reset, the time goes on.
    QTest::mouseClick(form->nextButton(), Qt::LeftButton);
    // The click returns only when the page is finished, so the count can be checked without
    // waiting: 1000 + 1000.
    QCOMPARE(form->run().stepsDone(), 2000);
    QVERIFY(std::abs(form->run().t - 20.0) < 1e-9);
    QVERIFY(std::abs(form->run().samples.At(1000) - 0.5) < 0.01);
    // The second page's view starts at 9.5, so the last 0.5 of the first page stays in sight.
    QVERIFY(std::abs(form->run().segmentStart - (10.0 - 0.5)) < 1e-9);
    QVERIFY(form->SaveCurve(0, path));
    // The file holds both pages and is replaced, not appended to, which would give 3000 lines.
    QCOMPARE(ReadExport(path).size(), std::size_t{2000});

    // Unwritable target: the message, and false.
    testing::ScriptedUserInterface ui;
    // The folder "missing" does not exist and SaveCurve does not create it. The scripted interface
    // has to exist before this call to collect the message.
    QVERIFY(!form->SaveCurve(0, folder.filePath(QStringLiteral("missing/a.txt"))));
    QCOMPARE(ui.messages, std::vector<std::string>{"Ошибка в записи файла!"});
}

void TransientWindowTest::pictureHasTheCurvesColourWhereItShouldBe() {
    TMDIChild editor(QStringLiteral("<без имени 1>"));
    testing::DrawFirstOrderLoop(editor, true);
    // Hidden before the run, so B is not recorded at all and C becomes the second recorded point.
    editor.schema().viewPoints[1].shown = 0;
    ThtForm* form = StartAndWait(editor);
    QVERIFY(form);
    const QImage shot = form->plotArea()->grab().toImage();
    QVERIFY(shot.width() > 100);
    // Rebuilds the plot's own mapping from its size and visible time, so that expected values can
    // be turned into pixels.
    const PlotFrame frame{{0, 0, shot.width(), shot.height()}, form->run().segmentStart, form->run().segmentEnd};
    const double lo = form->scales().viewMin, hi = form->scales().viewMax;
    // Whether a pixel of `colour` lies within 2 pixels of (x, y).
    auto colourNear = [&](QColor colour, int x, int y) {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (shot.pixelColor(x + dx, y + dy) == colour) return true;
        return false;
    };
    for (double t : {1.0, 3.0, 8.0}) {
        const int x = frame.XOf(t);
        QVERIFY2(colourNear(Qt::red, x, frame.YOf(testing::FirstOrderLoopResponse(t), lo, hi)),
                 qPrintable(QString::number(t)));
        // The loop's response stays below 0.5 and the step is at 1, so 0.8 falls in the gap
        // between them: red there would mean a wrongly placed curve.
        QVERIFY(!colourNear(Qt::red, x, frame.YOf(0.8, lo, hi)));
        QVERIFY(colourNear(Qt::blue, x, frame.YOf(1.0, lo, hi)));  // the step
    }
    // The readout has a swatch per recorded point in its colour.
    const QImage readout = form->readoutBar()->grab().toImage();
    // The first swatch begins at x = 84 and the next 90 pixels further; the extra 2 goes a little
    // way into the swatch. The second is blue, C's colour, because B was not recorded.
    QCOMPARE(readout.pixelColor(84 + 2, 6 + 2), QColor(Qt::red));
    QCOMPARE(readout.pixelColor(84 + 90 + 2, 6 + 2), QColor(Qt::blue));
    QCOMPARE(ReadoutBar::PanelText(form->readoutBar()->panels()[0]).left(7), QStringLiteral("     A:"));

    // Black and white copies draw the curves black.
    workbenchSettings.blackWhiteClipboard = true;
    form->CopyPicture(SceneRange::Visible);
    const QImage copy = QApplication::clipboard()->image();
    // Equal sizes are what allow the frame computed for the window's picture to be used on the
    // copy.
    QCOMPARE(copy.size(), shot.size());
    const int x = frame.XOf(3.0), y = frame.YOf(testing::FirstOrderLoopResponse(3.0), lo, hi);
    bool black = false;
    for (int dy = -2; dy <= 2; ++dy) black = black || copy.pixelColor(x, y + dy) == QColor(Qt::black);
    QVERIFY(black);
    for (int py = 0; py < copy.height(); ++py) QVERIFY(copy.pixelColor(x, py) != QColor(Qt::red));
}

void TransientWindowTest::cancelStopsAtTheNextProgressReport() {
    // At a step of 0.01 this makes a page of 100,000 steps, long enough to be interrupted at a
    // progress report.
    endTime = 1000.0;
    TMDIChild editor(QStringLiteral("<без имени 1>"));
    testing::DrawFirstOrderLoop(editor, false);
    // A probe in another window: its click count tells whether input gets through while a page
    // runs.
    QPushButton outside(QStringLiteral("outside"));
    outside.show();
    QSignalSpy outsideClicks(&outside, &QPushButton::clicked);
    testing::WhenModal<ThtSetupDlg>(Accept);
    ThtForm* form = StartTransientResponse(editor);
    QVERIFY(form);
    // The first page: an attempt to close the window asks it to stop.
    std::int64_t stepsAtClose = -1;
    bool commandsOff = false;
    // The handler runs inside the page's calculation, so it sees the window as it is when busy. It
    // can be connected after the window opens because the page has not started yet.
    auto connection = connect(form, &ThtForm::progressed, form, [&] {
        // Acts on the first report only; -1 means that none has come.
        if (stepsAtClose >= 0) return;
        stepsAtClose = form->run().stepsDone();
        commandsOff =
            !form->nextButton()->isEnabled() && !form->printButton()->isEnabled() && form->cancelButton()->isVisible();
        // Input to other windows waits.
        QTest::mouseClick(&outside, Qt::LeftButton);
        // While a page runs this does not close the window but asks the page to stop, which is why
        // the window is still visible below.
        form->close();
    });
    QSignalSpy done(form, &ThtForm::pageDone);
    QVERIFY(done.wait(20000));
    QCOMPARE(stepsAtClose, std::int64_t{kStepsPerProgress});
    // The same count as at the request: not one step was calculated after it.
    QCOMPARE(form->run().stepsDone(), std::int64_t{kStepsPerProgress});
    QVERIFY(form->isVisible());
    QVERIFY(commandsOff);
    QCOMPARE(outsideClicks.count(), 0);
    QVERIFY(form->nextButton()->isEnabled());
    QVERIFY(!form->cancelButton()->isVisible());
    // The same click now arrives, so the zero above came from the running page and not from a
    // button that cannot be clicked. A total of 1 also shows that the earlier click was not merely
    // delayed.
    QTest::mouseClick(&outside, Qt::LeftButton);
    QCOMPARE(outsideClicks.count(), 1);
    disconnect(connection);

    // "Далее" goes on from there; "Отмена" stops it at its first progress report.
    std::int64_t stepsAtCancel = -1;
    connect(form, &ThtForm::progressed, form, [&] {
        if (stepsAtCancel >= 0) return;
        stepsAtCancel = form->run().stepsDone();
        QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
    });
    // This call lasts for the whole page, so the cancelling click comes from the handler, inside
    // it.
    QTest::mouseClick(form->nextButton(), Qt::LeftButton);
    // Steps are counted over the whole study: one report's worth from the stopped page and one
    // from this.
    QCOMPARE(stepsAtCancel, std::int64_t{2 * kStepsPerProgress});
    QCOMPARE(form->run().stepsDone(), std::int64_t{2 * kStepsPerProgress});

    // Closing when idle ends the study.
    QPointer<ThtForm> alive(form);
    // Unlike the attempt during the page, close() succeeds. The window is deleted later, from the
    // event loop, so the null pointer is waited for with QTRY_VERIFY.
    QVERIFY(form->close());
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(editor.openResultWindows(), 0);
}

void TransientWindowTest::exportItemsKeepTheirPointsAfterTheShownOnesChange() {
    TMDIChild editor(QStringLiteral("<без имени 1>"));
    testing::DrawFirstOrderLoop(editor, true);
    ThtForm* form = StartAndWait(editor);
    QVERIFY(form);
    // Arranged before the click, which opens the dialog and does not return until it is closed.
    testing::WhenModal<ThtSetupDlg>([](ThtSetupDlg* dialog) {
        QVERIFY(dialog);
        QCOMPARE(dialog->rows().size(), std::size_t{3});
        dialog->rows()[1].shown->setChecked(false);  // B no longer shown
        dialog->accept();
    });
    QTest::mouseClick(form->propertiesButton(), Qt::LeftButton);
    QCOMPARE(editor.schema().viewPoints[1].shown, std::uint8_t{0});

    const auto& items = form->exportActions();
    // The items follow what was recorded, not what is shown: B is hidden by now, yet its item
    // stays enabled.
    QVERIFY(items[0]->isEnabled() && items[1]->isEnabled() && items[2]->isEnabled());
    for (std::size_t i = 3; i < items.size(); ++i) QVERIFY(!items[i]->isEnabled());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("c.txt"));
    QVERIFY(form->SaveCurve(2, path));
    const std::vector<ExportLine> lines = ReadExport(path);
    QCOMPARE(lines.size(), std::size_t{1000});
    const Recorder& samples = form->run().samples;
    // Each step stores three samples in the order A, B, C, so C's sample of step 10 is at 10 * 3 +
    // 2 = 32. Hiding B must not change this layout, or C would be read from the wrong places. The
    // export has enough digits to give back the same float.
    for (std::size_t j = 0; j < lines.size(); ++j) QCOMPARE(static_cast<float>(lines[j].v), samples.At(j * 3 + 2));
    QVERIFY(!form->SaveCurve(3, path));  // D is not recorded
}

void TransientWindowTest::faultsOfThePreparationOpenNoWindow() {
    testing::ScriptedUserInterface ui;
    TMDIChild editor(QStringLiteral("<без имени 1>"));
    // An aperiodic link with T = 0 fails its check.
    testing::DrawFirstOrderLoop(editor, false);
    // The cast to a reference throws if the block in column 4 is of another kind, so a changed
    // drawing cannot go unnoticed.
    auto& link = dynamic_cast<ParamBlock&>(*editor.schema().At(4, 0));
    link.params[0] = 0;
    // No dialog is scripted for this call: the fault has to be found before the setup dialog would
    // open.
    QVERIFY(!StartTransientResponse(editor));
    QCOMPARE(ui.analysisErrors.size(), std::size_t{1});
    QCOMPARE(ui.analysisErrors[0].col, 4);

    // Cancelling the dialog opens nothing.
    link.params[0] = 1;
    // With the parameter valid again, the rejected dialog is the only reason left for no window to
    // open.
    testing::WhenModal<ThtSetupDlg>([](ThtSetupDlg* dialog) { dialog->reject(); });
    QVERIFY(!StartTransientResponse(editor));
    QCOMPARE(editor.openResultWindows(), 0);
}

// Each refused accept() leaves the dialog open, shows a message and puts the focus on the field at
// fault. The fields are corrected one at a time, because an earlier fault would hide the later
// ones.
void TransientWindowTest::setupDialogChecksItsFieldsInOrder() {
    testing::ScriptedUserInterface ui;
    TMDIChild editor(QStringLiteral("<без имени 1>"));
    testing::DrawFirstOrderLoop(editor, true);
    Schema& schema = editor.schema();
    ThtSetupDlg dialog(schema, SetupMode::FirstTime);
    dialog.show();
    testing::VerifyNamed(dialog);
    QCOMPARE(dialog.stepEdit()->text(), QStringLiteral("0.01"));
    QVERIFY(!dialog.minEdit()->isEnabled());  // automatic scaling on

    dialog.stepEdit()->setText(QStringLiteral("0"));
    dialog.accept();
    // Rejected is also a QDialog's result before it is closed, so this shows that accept() did not
    // go through.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(ui.messages.back(), std::string("Недопустимое значение параметра!"));
    QCOMPARE(dialog.focusWidget(), dialog.stepEdit());

    dialog.stepEdit()->setText(QStringLiteral("0.02"));
    // A comma is not taken as a decimal point, so this is a fault of format, with another message
    // than the zero step, which is a readable number out of range.
    dialog.endTimeEdit()->setText(QStringLiteral("1,5"));
    dialog.accept();
    QCOMPARE(ui.messages.back(), std::string("Неверный числовой формат!"));
    QCOMPARE(dialog.focusWidget(), dialog.endTimeEdit());

    // Own scales: a row whose max is below its min is refused, and nothing is stored.
    dialog.endTimeEdit()->setText(QStringLiteral("5"));
    dialog.autoScaleBox()->setChecked(false);
    dialog.singleScaleBox()->setChecked(false);
    const ThtSetupDlg::Row& rowC = dialog.rows()[2];
    QVERIFY(rowC.min->isEnabled());
    rowC.min->setText(QStringLiteral("2"));
    rowC.max->setText(QStringLiteral("1"));
    dialog.accept();
    QCOMPARE(dialog.focusWidget(), rowC.max);
    // The new end time and step had passed their own checks, yet neither is stored: everything is
    // checked before anything is written.
    QCOMPARE(endTime, 10.0);
    QCOMPARE(schema.step, 0.01);

    rowC.max->setText(QStringLiteral("3"));
    dialog.rows()[0].shown->setChecked(false);
    QVERIFY(!dialog.rows()[0].min->isEnabled());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(endTime, 5.0);
    QCOMPARE(schema.step, 0.02);
    QCOMPARE(schema.viewPoints[0].shown, std::uint8_t{0});
    QCOMPARE(schema.viewPoints[2].scaleMin, 2.0);
    QCOMPARE(schema.viewPoints[2].scaleMax, 3.0);
    // Bit i stands for point i: A, bit 0, was unchecked, while B and C remain, which gives 110.
    QCOMPARE(dialog.recordedSet(), PointSet{0b110});
    QVERIFY(!workbenchSettings.transientAutoScale);
    QVERIFY(!workbenchSettings.transientSingleScale);
}

void TransientWindowTest::reopenedSetupFixesTheStepAndTheRecordedPoints() {
    TMDIChild editor(QStringLiteral("<без имени 1>"));
    testing::DrawFirstOrderLoop(editor, true);
    // The set 101 says that A and C were recorded. B has no samples to show, so its row is
    // disabled, and the step is fixed because the samples were already taken with it.
    ThtSetupDlg dialog(editor.schema(), SetupMode::Reopened, PointSet{0b101});
    // isHidden() tells what the dialog hid itself; isVisible() would be false for every field, as
    // the dialog is not shown.
    QVERIFY(dialog.endTimeEdit()->isHidden());
    QVERIFY(dialog.autoStepButton()->isHidden());
    QVERIFY(dialog.stepEdit()->isReadOnly());
    QVERIFY(dialog.rows()[0].shown->isEnabled());
    QVERIFY(!dialog.rows()[1].shown->isEnabled());
    QVERIFY(!dialog.rows()[1].colour->isEnabled());
    QVERIFY(dialog.rows()[2].shown->isEnabled());
}

void TransientWindowTest::colourGridPicksWithTheKeyboard() {
    ColourButton button(StandardColours()[9]);  // red
    testing::WhenModal<TColourGrid>([](TColourGrid* grid) {
        QVERIFY(grid);
        QCOMPARE(grid->windowTitle(), QStringLiteral("Цвет"));
        QCOMPARE(grid->selection(), 9);
        testing::VerifyNamed(*grid);
        // The grid has four colours a row, so Down adds 4 (9 to 13), Left takes 1 (to 12), and
        // Space picks the colour and closes the grid.
        QTest::keyClick(grid, Qt::Key_Down);  // 13
        QTest::keyClick(grid, Qt::Key_Left);  // 12, blue
        QTest::keyClick(grid, Qt::Key_Space);
    });
    button.click();
    QCOMPARE(button.colour(), Rgb(0, 0, 255));
}

void TransientWindowTest::zoomBarsAndReadoutFollowTheMouse() {
    TMDIChild editor(QStringLiteral("<без имени 1>"));
    testing::DrawFirstOrderLoop(editor, false);
    ThtForm* form = StartAndWait(editor);
    QVERIFY(form);
    TransientRun& run = form->run();
    ZoomBar* bar = form->timeBar();
    // The bar counts in thousandths of the whole graph, so 0 to 1000 means that all of it is in
    // view.
    QCOMPARE(bar->model().low(), 0);
    QCOMPARE(bar->model().high(), 1000);
    const int length = bar->width();
    // Drag the low end to 30 %, then press left of the selection: the view starts at the left margin.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, bar->height() / 2));
    // Built by hand so that the event carries the held left button, which makes it a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(length * 3 / 10, bar->height() / 2),
                     bar->mapToGlobal(QPointF(length * 3 / 10, 1)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(length * 3 / 10, bar->height() / 2));
    // 30 % of the bar is 300 of 1000; the 2 allows for rounding to pixels.
    QVERIFY(std::abs(bar->model().low() - 300) <= 2);
    // The graph starts at the left margin, before 0, so 30 % of it falls somewhat short of 3.
    QVERIFY(run.segmentStart > 2.5);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(1, bar->height() / 2));
    QCOMPARE(bar->model().low(), 0);
    QCOMPARE(run.segmentStart, run.leftMargin);

    // Zoomed into the left margin, before t = 0: "Далее" still runs a page, as long as the whole graph.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(length - 1, bar->height() / 2));
    // Drags the high end from the right edge almost to the left one, leaving a view that ends
    // before t = 0.
    QMouseEvent back(QEvent::MouseMove, QPointF(3, bar->height() / 2), bar->mapToGlobal(QPointF(3, 1)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &back);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(3, bar->height() / 2));
    QVERIFY(run.segmentEnd < 0);
    QTest::mouseClick(form->nextButton(), Qt::LeftButton);
    QCOMPARE(run.stepsDone(), std::int64_t{2000});

    // The readout shows the time and the scale's value under the mouse.
    PlotArea* plot = form->plotArea();
    const QPoint at(plot->width() / 2, plot->height() / 2);
    QTest::mousePress(plot, Qt::LeftButton, {}, at);
    // Built only now, because the zooming and the new page have changed the visible time.
    const PlotFrame frame{{0, 0, plot->width(), plot->height()}, run.segmentStart, run.segmentEnd};
    QCOMPARE(form->readoutBar()->timeText(), QString::fromStdString(FormatNumber(frame.TimeAt(at.x()))));
    QCOMPARE(
        form->readoutBar()->panels()[0].value,
        QString::fromStdString(FormatNumber(frame.ValueAt(at.y(), form->scales().viewMin, form->scales().viewMax))));
}

void TransientWindowTest::readoutTextsFitTheirPanels() {
    ReadoutBar bar;
    // The widest texts of the time panel and of a point's panel, in the rooms the bar paints them in.
    const struct {
        QString text;
        int width;
    } cases[] = {
        {QStringLiteral("Время:") + QString::fromStdString(FormatNumber(7.0631234567)), 74},
        {ReadoutBar::PanelText({'A', kBlack, QString::fromStdString(FormatNumber(-0.0631234567))}), 84},
    };
    for (const auto& c : cases) {
        // Makes sure the case is a real one: a text that already fitted would prove nothing about
        // the shrinking.
        QVERIFY(QFontMetrics(bar.font()).horizontalAdvance(c.text) > c.width);  // too wide as it is
        const QFont fitted = ReadoutBar::FittedFont(bar.font(), c.text, c.width);
        QVERIFY2(QFontMetrics(fitted).horizontalAdvance(c.text) <= c.width, qPrintable(c.text));
    }
    // What fits keeps the bar's font.
    QCOMPARE(ReadoutBar::FittedFont(bar.font(), QStringLiteral("Время:1"), 74), bar.font());
}

}  // namespace mivo
