// The graph editor and the modulator dialogs as a user works them from the schema editor.
#include "graph_editors_test.h"

#include "blocks/fim_modulator.h"
#include "blocks/function_generator.h"
#include "blocks/pwm_modulator.h"
#include "blocks/ui/modulator_dialogs.h"
#include "blocks/user_nonlinearity.h"
#include "model/compiler.h"
#include "model/error_state.h"
#include "model/schema.h"
#include "model/type_codes.h"
#include "shell/logic/schema_edits.h"
#include "shell/mdi_child.h"
#include "shell/schema_grid.h"
#include "support/verify_named.h"
#include "widget_test_support.h"
#include "widgets/logic/settings.h"
#include "widgets/nl_editor_form.h"
#include "widgets/zoom_bar.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>

namespace mivo {
namespace {

using testing::PressCell;
using testing::ReleaseCell;

// Places a block in a schema window, opens its property window with a right click, works that
// window from inside its modal loop, and then checks the block, the undo history and the recorded
// messages. Some tests skip the schema and drive the graph editor or the field dialog directly.
// Messages and yes/no answers go through the scripted interface that init() creates anew. The
// graph clipboard, the grid setting and the error code are program-wide, so a value left by one
// test reaches the next unless it is reset.
struct Editor {
    Editor() : window(QStringLiteral("<без имени 1>")) {
        window.resize(800, 600);
        window.show();
    }
    Schema& schema() { return window.schema(); }

    // A right click on the cell, with `body` run on the modal window it opens.
    template <typename Dialog>
    void RightClick(CellPosition cell, std::function<void(Dialog&)> body) {
        bool opened = false;
        // Queued before the click because the window runs its own event loop inside the mouse
        // events below: control does not come back from them until the window closes, so only a
        // timer firing within that loop can reach it.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            // A failed QVERIFY returns from this lambda only, not from the test. The `opened` flag
            // carries such a failure out to the check after the click.
            QVERIFY(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            opened = true;
            body(*dialog);
            // Ends the modal loop even when `body` returned early on a failed check. A dialog that
            // `body` has already accepted is hidden by now and keeps its result. The graph
            // editor's bodies accept nothing, so a plain close has to be enough for the drawn
            // table to reach the block.
            dialog->close();
        });
        PressCell(*window.grid(), cell, Qt::RightButton);
        ReleaseCell(*window.grid(), cell, Qt::RightButton);
        QVERIFY(opened);
    }

    TMDIChild window;
};

// The pixel of a field point in the editor's drawing area.
PixelPoint At(const TnlEditorForm& form, double x, double y) { return form.PixelView().PixelOf({x, y}); }

// A signal source for a block under test: the test writes `output` by hand and the block reads it
// through its input pointer. Drawing and resetting have nothing to do here.
class Source : public Block {
public:
    void Draw(const Rect&, Canvas&) const override {}
    void Reset() override {}
};

// Gives an empty string when nothing was reported, so a missing message shows up as a failed
// comparison instead of a read from an empty list.
std::string LastMessage(const testing::ScriptedUserInterface& ui) {
    return ui.messages.empty() ? "" : ui.messages.back();
}

}  // namespace

void GraphEditorsTest::init() {
    ui_ = std::make_unique<testing::ScriptedUserInterface>();
    // Without this a graph copied by an earlier test would leave the paste button enabled where a
    // test expects an empty clipboard.
    graphClipboard.reset();
    // Ticking the grid box writes this setting, as the function generator test checks, and the
    // value would outlast that test.
    workbenchSettings.fuzzyGrid = false;
}

void GraphEditorsTest::cleanup() { ui_.reset(); }

void GraphEditorsTest::drawnTableIsWhatTheBlockSimulates() {
    Editor editor;
    PlaceOrDeletePart(editor.schema(), 2, 2, kUserNonlinearityCode);
    // Clears whatever placing the part left in the flag, so that the check after the window closes
    // speaks for the drawn graph alone.
    editor.schema().modified = 0;
    editor.RightClick<TnlEditorForm>({2, 2}, [](TnlEditorForm& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("\"Нелинейность\" пользователя"));
        testing::VerifyNamed(form);
        QCOMPARE(form.statusPanel(0)->text(), QStringLiteral("X:"));
        QCOMPARE(form.mode(), GraphMode::Draw);
        // The empty table's field is [-5, 5] both ways; three points drawn where the mouse presses.
        for (auto [x, y] : {std::pair{-4.0, -2.0}, {0.0, 1.0}, {4.0, 3.0}}) {
            // In draw mode each press adds one point. The point lands on a whole pixel, so its
            // coordinates are only close to the ones asked for, which is why the interpolation
            // check below allows 0.05.
            form.Press(At(form, x, y));
            form.Release();
        }
        QCOMPARE(form.table().points.size(), std::size_t{3});
        form.grab().save(QStringLiteral("graph-editor.png"));
    });
    // The cast to a reference throws if the cell holds another kind of block, so a wrong part
    // cannot pass unnoticed.
    auto& block = dynamic_cast<UserNonlinearity&>(*editor.schema().At(2, 2));
    QCOMPARE(block.table.points.size(), std::size_t{3});
    QVERIFY(editor.schema().modified);
    // The newest undo entry must be the property change, not the placing of the part before it.
    QCOMPARE(QString::fromStdString(editor.window.history().ToUndo()->OpName()), QStringLiteral("Свойства детали"));

    // The block interpolates what was drawn (to the pixel the mouse can hit).
    Source source;
    block.inputs[kLeft] = &source;
    // Expected values lie on the segments drawn above. From (-4, -2) to (0, 1), x = -2 is halfway
    // and gives -0.5; from (0, 1) to (4, 3) the slope is 0.5, so 2 gives 2 and 3.9 gives 1 + 1.95
    // = 2.95.
    for (auto [x, y] : {std::pair{-2.0, -0.5}, {2.0, 2.0}, {3.9, 2.95}}) {
        source.output = x;
        block.Tick();
        QVERIFY2(std::abs(block.output - y) < 0.05, std::to_string(block.output).c_str());
    }
    // `source` was declared after `editor` and is destroyed before it, so the block must not keep
    // its address.
    block.inputs[kLeft] = nullptr;

    editor.window.Undo();
    // The cell is read again rather than through `block`, so the check holds whether undo changes
    // the block or puts another one in its place.
    QVERIFY(dynamic_cast<UserNonlinearity&>(*editor.schema().At(2, 2)).table.points.empty());
}

void GraphEditorsTest::functionGeneratorEditsOverTime() {
    Editor editor;
    PlaceOrDeletePart(editor.schema(), 3, 3, kFunctionGeneratorCode);
    editor.RightClick<TnlEditorForm>({3, 3}, [this](TnlEditorForm& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Генератор сигнала пользователя"));
        QCOMPARE(form.statusPanel(0)->text(), QStringLiteral("t:"));
        QCOMPARE(form.field().xMin, 0.0);
        QCOMPARE(form.field().xMax, 5.0);
        // The field dialog keeps t min at 0 however it is typed.
        TRangesDlg dialog(form.field(), form.timeAxis());
        QVERIFY(!dialog.edit(0)->isEnabled());
        QCOMPARE(dialog.edit(0)->text(), QStringLiteral("0"));
        // setText reaches a disabled edit too, which is how -3 gets in. The accepted field must
        // still begin at 0, while the new upper bound of 10 is taken.
        dialog.edit(0)->setText(QStringLiteral("-3"));
        dialog.edit(2)->setText(QStringLiteral("10"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.field().xMin, 0.0);
        QCOMPARE(dialog.field().xMax, 10.0);
        form.SetField(dialog.field());
        // The grid rounds to a tenth of the step of the visible range: 10 wide, step 2, so to 0.2.
        form.gridBox()->setChecked(true);
        // With a grid of 0.2, 3.33 / 0.2 = 16.65 rounds to 17, so the point goes to 3.4, which is
        // 0.07 away. The checks ask for a whole number of grid steps and a shift of at most half a
        // step, 0.1.
        const PixelPoint near = At(form, 3.33, 1.07);
        form.Press(near);
        form.Release();
        const TablePoint p = form.table().points.at(0);
        QVERIFY(std::abs(p.x / 0.2 - std::round(p.x / 0.2)) < 1e-9);
        QVERIFY(std::abs(p.x - 3.33) <= 0.1 + 1e-9);
        QVERIFY(ui_->messages.empty());
    });
    // The box was ticked inside the window, yet the choice is kept in the program's settings after
    // the window has closed.
    QVERIFY(workbenchSettings.fuzzyGrid);
    QCOMPARE(dynamic_cast<FunctionGenerator&>(*editor.schema().At(3, 3)).table.points.size(), std::size_t{1});
}

void GraphEditorsTest::editingModesMirrorsAndClipboard() {
    TnlEditorForm form(PointTable{{{0.5, 1}, {2, 3}}}, GraphUse::Nonlinearity);
    form.resize(620, 480);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!form.pasteButton()->isEnabled());

    // Moving drags the point under the mouse; pressing far from every point moves none.
    form.SetMode(GraphMode::Move);
    form.Press(At(form, 2, 3));
    form.MoveTo(At(form, 1.5, 2));
    form.Release();
    QVERIFY(std::abs(form.table().points[1].x - 1.5) < 0.02);
    form.Press(At(form, 0, -0.5));
    QCOMPARE(form.table().points.size(), std::size_t{2});
    form.Release();

    // Inserting needs a press close to a line.
    form.SetMode(GraphMode::Insert);
    // The second end is read back from the table because the drag left it on a pixel near (1.5,
    // 2), not exactly there. An end taken from the nominal numbers could put the midpoint off the
    // line.
    const PixelPoint a = At(form, 0.5, 1), b = At(form, form.table().points[1].x, form.table().points[1].y);
    const PixelPoint far{(a.column + b.column) / 2, (a.row + b.row) / 2 + 20};
    form.Press(far);
    form.Release();
    QCOMPARE(form.table().points.size(), std::size_t{2});
    form.Press({(a.column + b.column) / 2, (a.row + b.row) / 2});
    form.Release();
    QCOMPARE(form.table().points.size(), std::size_t{3});

    form.SetMode(GraphMode::Delete);
    // Deleting works on the press itself. It removes (0.5, 1) and leaves the inserted midpoint and
    // the dragged point, so index 1 below is the point near x = 1.5.
    form.Press(At(form, 0.5, 1));
    QCOMPARE(form.table().points.size(), std::size_t{2});

    // The clipboard is program-wide: copy here, paste into another window, which refits its field.
    form.CopyGraph();
    QVERIFY(form.pasteButton()->isEnabled());
    TnlEditorForm other(PointTable{}, GraphUse::Nonlinearity);
    QVERIFY(other.pasteButton()->isEnabled());
    other.PasteGraph();
    QCOMPARE(other.table().points.size(), std::size_t{2});
    // An empty table shows -5 to 5, so a right edge at the last pasted point, near 1.5, proves
    // that pasting refitted the field.
    QCOMPARE(other.field().xMax, form.table().points[1].x);

    // Neither point lies on an axis, so neither is its own mirror image and the table doubles from
    // 2 to 4.
    other.MirrorAboutAxis();
    QCOMPARE(other.table().points.size(), std::size_t{4});
    // "Новый график" asks first: "Нет" keeps the table, "Да" empties it and keeps the field.
    other.NewGraph();
    QCOMPARE(other.table().points.size(), std::size_t{4});
    ui_->answers = {true};
    const FieldRange field = other.field();
    other.NewGraph();
    QVERIFY(other.table().points.empty());
    QCOMPARE(other.field().xMax, field.xMax);
    QCOMPARE(ui_->questions.back(), std::string("Удалить текущий график?"));
}

void GraphEditorsTest::displayModeRefusesEditing() {
    // Filled on purpose: with an empty clipboard the paste button would be disabled anyway, and
    // the check below would prove nothing about display mode.
    graphClipboard = PointTable{{{1, 1}}};
    // Made on the heap because the window deletes itself when closed; one on the stack would be
    // destroyed twice. It must not be used after the close() at the end.
    auto* form = new TnlEditorForm(PointTable{{{0, 0}, {1, 2}}}, GraphUse::Display);
    QCOMPARE(form->windowTitle(), QStringLiteral("Входо-выходная хар-ка"));
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
    form->resize(500, 400);
    form->show();
    QVERIFY(form->readOnly());
    for (GraphMode mode : {GraphMode::Draw, GraphMode::Move, GraphMode::Insert, GraphMode::Delete})
        QVERIFY(!form->modeButton(mode)->isEnabled());
    QVERIFY(!form->pasteButton()->isEnabled());
    QVERIFY(form->gridBox()->isEnabled());
    // These calls go past the disabled buttons, so the methods themselves must refuse. A paste
    // that worked would leave the clipboard's single point, and a mirror would add points.
    form->Press(At(*form, 0.5, 0.5));
    form->Release();
    form->PasteGraph();
    form->MirrorAboutOrigin();
    QCOMPARE(form->table().points.size(), std::size_t{2});
    // Copying works in a display window, and a copy of the visible part has the drawing area's size.
    form->CopyGraph();
    QCOMPARE(graphClipboard->points.size(), std::size_t{2});
    QCOMPARE(form->Picture(false).size(), form->drawingArea()->size());
    // The picture of the whole graph has a fixed size of its own, whatever the size of the window.
    QCOMPARE(form->Picture(true).size(), QSize(400, 400));
    form->grab().save(QStringLiteral("graph-display.png"));
    form->close();
}

void GraphEditorsTest::fieldDialogRefusesEmptyRanges() {
    // The braces give X min, X max, Y min, Y max, but the edits are numbered X min, Y min, X max,
    // Y max. Edit 2 is therefore X max, and edit 1 is Y min.
    TRangesDlg dialog({-1, 1, -2, 2}, false);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Размеры поля"));
    dialog.show();
    testing::VerifyNamed(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const struct {
        int edit;
        QString text;
        std::string message;
        int focused;
    } cases[] = {
        {2, QStringLiteral("-1"), "Недопустимое значение параметра!", 2},  // X max = X min
        {3, QStringLiteral("-5"), "Недопустимое значение параметра!", 3},  // Y max below Y min
        {1, QStringLiteral("abc"), "Неверный числовой формат!", 1},
    };
    for (const auto& c : cases) {
        const QString kept = dialog.edit(c.edit)->text();
        dialog.edit(c.edit)->setText(c.text);
        dialog.accept();
        QCOMPARE(LastMessage(*ui_), c.message);
        QVERIFY(dialog.edit(c.focused)->hasFocus());
        QVERIFY(dialog.isVisible());
        // Puts the good value back, so that each case is refused for its own entry alone and the
        // final accept can succeed.
        dialog.edit(c.edit)->setText(kept);
    }
    dialog.edit(2)->setText(QStringLiteral("7"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.field().xMax, 7.0);
    QCOMPARE(dialog.field().yMin, -2.0);
}

void GraphEditorsTest::hugeFieldDrawsAndTextFileRoundTrips() {
    const QString path = QStringLiteral("graph-huge.txt");
    // The width, 1e308 - (-1e308) = 2e308, is beyond the largest double, about 1.8e308, and
    // overflows to infinity, although each coordinate is finite.
    TnlEditorForm form(PointTable{{{-1e308, -1e308}, {1e308, 0.1}, {0.3, 1e308}}}, GraphUse::Nonlinearity);
    QVERIFY(form.SaveTo(path));
    form.resize(500, 400);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The field is infinite wide: drawing must end all the same.
    QVERIFY(!form.grab().isNull());

    TnlEditorForm loaded(PointTable{}, GraphUse::Nonlinearity);
    QVERIFY(loaded.LoadFrom(path));
    QCOMPARE(loaded.table().points.size(), std::size_t{3});
    // Index 1 is still the point with y = 0.1, though its x is the largest: the file keeps the
    // order of the points and does not sort them by x.
    QCOMPARE(loaded.table().points[1].y, 0.1);
    QCOMPARE(loaded.field().xMax, 1e308);
    std::remove(path.toLocal8Bit().constData());
    QVERIFY(!loaded.LoadFrom(path));
    QCOMPARE(LastMessage(*ui_), std::string("Ошибка в чтении файла!"));
    QVERIFY(!form.SaveTo(QStringLiteral("/nonexistent-folder/graph.txt")));
    QCOMPARE(LastMessage(*ui_), std::string("Ошибка в записи файла!"));
}

void GraphEditorsTest::pwmDialogChecksInOrderAndKeepsCancel() {
    Editor editor;
    PlaceOrDeletePart(editor.schema(), 1, 1, kPwmCode);
    auto& block = dynamic_cast<PwmModulator&>(*editor.schema().At(1, 1));
    editor.RightClick<TPWMDialogBox>({1, 1}, [this](TPWMDialogBox& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Широтно-импульсный модулятор"));
        testing::VerifyNamed(dialog);
        // Second kind and bipolar: the shaper clock and the pause are off and go unchecked.
        QVERIFY(!dialog.edit(PwmSetting::ShaperClock)->isEnabled());
        QVERIFY(!dialog.edit(PwmSetting::ZeroPause)->isEnabled());
        // A clock of 0 typed into the disabled edit must not be what stops the accepts below. It
        // is replaced before the final accept, once the other kind has brought the clock into use.
        dialog.edit(PwmSetting::ShaperClock)->setText(QStringLiteral("0"));
        dialog.polarityButton(3)->setChecked(true);
        QVERIFY(dialog.edit(PwmSetting::ZeroPause)->isEnabled());
        const struct {
            PwmSetting setting;
            QString text;
            std::string message;
        } refusals[] = {
            {PwmSetting::Period, QStringLiteral("0"), "Недопустимое значение параметра!"},  // no zero step
            {PwmSetting::Saturation, QStringLiteral("1+"), "Ошибка в выражении!"},
            {PwmSetting::Amplitude, QStringLiteral("5e-9"), "Недопустимое значение параметра!"},
            {PwmSetting::ZeroPause, QStringLiteral("0.02"), "Недопустимое значение параметра!"},  // beyond T
        };
        for (const auto& r : refusals) {
            QLineEdit* edit = dialog.edit(r.setting);
            const QString kept = edit->text();
            edit->setText(r.text);
            dialog.accept();
            QCOMPARE(LastMessage(*ui_), r.message);
            // Most refusals share one message, so the focus is what tells which edit was turned
            // down.
            QVERIFY(edit->hasFocus());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            edit->setText(kept);
        }
        // The edits take expressions: (1+1)/100 is stored as 0.02.
        dialog.edit(PwmSetting::Period)->setText(QStringLiteral("(1+1)/100"));
        dialog.referenceButton(2)->setChecked(true);
        dialog.kindButton(0)->setChecked(true);
        dialog.edit(PwmSetting::ShaperClock)->setText(QStringLiteral("0.005"));
        dialog.grab().save(QStringLiteral("pwm-dialog.png"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    });
    QCOMPARE(int(block.polarity), 3);
    QCOMPARE(int(block.kind), 0);
    QCOMPARE(int(block.reference), 2);
    QCOMPARE(block.period, 0.02);
    QCOMPARE(block.shaperClock, 0.005);
    QCOMPARE(QString::fromStdString(editor.window.history().ToUndo()->OpName()), QStringLiteral("Свойства детали"));

    editor.RightClick<TPWMDialogBox>({1, 1}, [](TPWMDialogBox& dialog) {
        // Typed and then cancelled: the block must keep the 0.02 accepted in the first visit.
        dialog.edit(PwmSetting::Period)->setText(QStringLiteral("7"));
        dialog.reject();
    });
    QCOMPARE(block.period, 0.02);
}

void GraphEditorsTest::fimDialogAgreesWithTheRun() {
    Editor editor;
    PlaceOrDeletePart(editor.schema(), 1, 1, kFimCode);
    auto& block = dynamic_cast<FimModulator&>(*editor.schema().At(1, 1));
    // A clock that a run refuses, stored while the second kind hides its edit.
    block.shaperClock = 5e-9;
    editor.RightClick<TFIMDialogBox>({1, 1}, [this](TFIMDialogBox& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Частотно-импульсный модулятор"));
        testing::VerifyNamed(dialog);
        QLineEdit* clock = dialog.edit(FimSetting::ShaperClock);
        QVERIFY(!clock->isEnabled());
        // Unlike the PWM dialog, this one checks the clock even while its edit is disabled. It
        // refuses, enables the edit and puts the focus there, so the user can mend a value that
        // was out of reach.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(LastMessage(*ui_), std::string("Недопустимое значение параметра!"));
        QVERIFY(clock->isEnabled());
        QVERIFY(clock->hasFocus());
        clock->setText(QStringLiteral("0.5"));
        dialog.edit(FimSetting::PulseLength)->setText(QStringLiteral("5e-11"));
        dialog.accept();
        QVERIFY(dialog.edit(FimSetting::PulseLength)->hasFocus());
        dialog.edit(FimSetting::PulseLength)->setText(QStringLiteral("0.2"));
        dialog.polarityButton(0)->setChecked(true);
        dialog.kindButton(0)->setChecked(true);
        dialog.grab().save(QStringLiteral("fim-dialog.png"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    });
    QCOMPARE(block.shaperClock, 0.5);
    QCOMPARE(block.pulseLength, 0.2);
    QCOMPARE(int(block.polarity), 0);
    QCOMPARE(int(block.kind), 0);

    // Every value the dialog lets through, the block's own check accepts.
    for (FimSetting setting :
         {FimSetting::QuantumWidth, FimSetting::QuantumHeight, FimSetting::PulseLength, FimSetting::ShaperClock}) {
        for (double value : {1e-11, 1e-10, 5e-9, 1e-8}) {
            // A new block for each value, so that only the one setting under test differs from the
            // defaults.
            FimModulator fim;
            // Indexed by the enum value below, so the order here must follow the order of the
            // FimSetting enumerators.
            std::array<double*, 4> fields = {&fim.quantumWidth, &fim.quantumHeight, &fim.pulseLength, &fim.shaperClock};
            *fields[static_cast<std::size_t>(setting)] = value;
            Source source;
            fim.inputs[kLeft] = &source;
            errorCode = 0;
            fim.Check();
            // Compares both ways: a value the dialog accepts must pass the block's check, and a
            // value it refuses must fail there. The code is cleared before the check, since an old
            // error would read as a refusal, and after it, so none is left behind.
            QCOMPARE(errorCode == 0, FimSettingAccepted(setting, value));
            errorCode = 0;
        }
    }
}

}  // namespace mivo
