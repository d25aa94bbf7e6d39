// The editor window as a user works it: placing parts, drawing lines, marking points, properties,
// regions, comments, the result-window question and the close prompt.
#include "editor_window_test.h"

#include "blocks/parameter_control.h"
#include "model/cell_buffer.h"
#include "model/compiler.h"
#include "model/macro_block.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "model/schema.h"
#include "shell/grid_picture.h"
#include "shell/logic/program_state.h"
#include "shell/logic/schema_edits.h"
#include "shell/macro_dialog.h"
#include "shell/mdi_child.h"
#include "shell/param_control_dialog.h"
#include "shell/property_dialog.h"
#include "shell/schema_grid.h"
#include "shell/text_input_dialog.h"
#include "support/scripted_user_interface.h"
#include "support/verify_named.h"
#include "widget_test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace mivo {
namespace {

using testing::DoubleClickCell;
using testing::DragCells;
using testing::PressCell;
using testing::ReleaseCell;

// Works a real editor window through mouse and key events or direct calls, then checks its schema,
// selection, undo history and the messages shown. Each Editor owns a window with its own schema,
// while the palette type and the cell buffer are globals shared by all windows, so init() resets
// them before each test. Messages and yes-or-no questions go to the scripted user interface, text
// prompts and the save question to ScriptedPrompts. A test that opens a modal dialog must queue
// its answer with OnModal first, because the opening call blocks until the dialog ends.
struct Editor {
    Editor() : window(QStringLiteral("<без имени 1>")) {
        window.resize(800, 600);
        window.show();
    }
    Schema& schema() { return window.schema(); }
    SchemaGrid& grid() { return *window.grid(); }

    TMDIChild window;
};

// An empty cell gives 0xFFFF rather than 0, since 0 is the code of a real part.
TypeCode TypeAt(Schema& schema, int col, int row) {
    const Part* part = schema.At(col, row);
    return part ? part->typeCode : 0xFFFF;
}

// A block with two parameters, as the dialog sees any parameter block.
class TwoParameterBlock : public ParamBlock {
public:
    // paramCount covers only the first two of the four slots; the zeros behind them are filler.
    TwoParameterBlock() {
        paramCount = 2;
        params = {1.0, 2.0, 0.0, 0.0};
        typeCode = 7;
    }
    void Draw(const Rect&, Canvas&) const override {}
    std::string GetParamName(int index) const override { return index == 0 ? "K" : "T"; }
};

// Runs `answer` on the modal dialog that the next exec() opens.
template <typename Dialog, typename Body>
void OnModal(Body body) {
    // The zero timer fires only when an event loop runs, which is the one inside the dialog's
    // exec(). The body is captured by copy because this function has returned by then. It must end
    // in accept() or reject(), or exec() never returns to the test.
    QTimer::singleShot(0, [body] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        body(*dialog);
    });
}

}  // namespace

// Starts from an empty message list, an empty cell buffer and palette type 0. Tests compare whole
// message lists and expect paste to be disabled at first, so leftovers of an earlier test would
// break them.
void EditorWindowTest::init() {
    ui_ = std::make_unique<testing::ScriptedUserInterface>();
    cellBuffer = CellBuffer();
    selectedPaletteType = 0;
}

// Released here and not left to the next init(): there make_unique would build the new interface
// while the old one still existed.
void EditorWindowTest::cleanup() { ui_.reset(); }

void EditorWindowTest::doubleClickPlacesAndDeletes() {
    Editor editor;
    selectedPaletteType = 6;
    DoubleClickCell(editor.grid(), {3, 2});
    QCOMPARE(TypeAt(editor.schema(), 3, 2), TypeCode{6});
    QVERIFY(editor.schema().modified);
    // The palette still holds type 6, yet the occupied cell is cleared and not replaced.
    DoubleClickCell(editor.grid(), {3, 2});
    QCOMPARE(editor.schema().At(3, 2), nullptr);

    // Enter does the same at the current cell; Delete on a single cell deletes its part.
    editor.grid().SetCurrentCell({5, 5});
    QTest::keyClick(&editor.grid(), Qt::Key_Return);
    QCOMPARE(TypeAt(editor.schema(), 5, 5), TypeCode{6});
    QTest::keyClick(&editor.grid(), Qt::Key_Delete);
    QCOMPARE(editor.schema().At(5, 5), nullptr);
}

// The drag covers three columns and one row, so the line runs along row 1 to (4, 1) and only the
// cells at columns 2 and 3 are filled.
void EditorWindowTest::rightDragDrawsAStraightenedLine() {
    Editor editor;
    PlaceOrDeletePart(editor.schema(), 1, 1, 0);
    PlaceOrDeletePart(editor.schema(), 4, 1, 6);
    // The drag ends one row off: the line keeps the larger, horizontal displacement.
    DragCells(editor.grid(), {1, 1}, {4, 2}, Qt::RightButton);
    for (int col : {2, 3}) {
        auto* line = dynamic_cast<ConnectionCell*>(editor.schema().At(col, 1));
        QVERIFY(line);
        // QCOMPARE takes two values of the same type, so the int masks are cast to the byte type
        // of the field.
        QCOMPARE(line->segments, std::uint8_t(1 << kLeft | 1 << kRight));
        QCOMPARE(line->arrows, std::uint8_t(1 << kRight));
    }
    // The cell under the pointer at release is not on the straightened line and stays empty.
    QCOMPARE(editor.schema().At(4, 2), nullptr);
    QVERIFY(!editor.grid().lineMode());
}

// The first drag gives (1, 1) its input from the left. The snapshot comes after that drag, so the
// comparison covers the refused one alone, and the single message in the list shows that the first
// drag raised none.
void EditorWindowTest::refusedLineChangesNothing() {
    Editor editor;
    PlaceOrDeletePart(editor.schema(), 0, 1, 0);
    PlaceOrDeletePart(editor.schema(), 1, 0, 0);
    PlaceOrDeletePart(editor.schema(), 3, 1, 6);
    DragCells(editor.grid(), {0, 1}, {3, 1}, Qt::RightButton);
    const auto before = ProjectBytes(editor.schema());
    DragCells(editor.grid(), {1, 0}, {1, 1}, Qt::RightButton);  // a second input into (1, 1)
    QCOMPARE(ui_->messages, std::vector<std::string>{"Так проложить линию связи нельзя!"});
    QVERIFY(ProjectBytes(editor.schema()) == before);
}

// The first Space starts a line at the current cell, the arrow keys move its end, and the second
// Space draws it. Two steps down from (2, 2) end at (2, 4), so (2, 3) is passed through and gets
// an arrow out of its bottom.
void EditorWindowTest::keyboardLineWithSpace() {
    Editor editor;
    PlaceOrDeletePart(editor.schema(), 2, 2, 0);
    editor.grid().SetCurrentCell({2, 2});
    QTest::keyClick(&editor.grid(), Qt::Key_Space);
    QTest::keyClick(&editor.grid(), Qt::Key_Down);
    QTest::keyClick(&editor.grid(), Qt::Key_Down);
    QVERIFY(editor.grid().lineMode());
    QTest::keyClick(&editor.grid(), Qt::Key_Space);
    auto* line = dynamic_cast<ConnectionCell*>(editor.schema().At(2, 3));
    QVERIFY(line);
    QCOMPARE(line->arrows, std::uint8_t(1 << kBottom));
}

void EditorWindowTest::drawLoopMarkPointsAndCompile() {
    Editor editor;
    // Generator, summator subtracting its bottom input, gain; the gain's output runs back under them.
    PlaceOrDeletePart(editor.schema(), 1, 1, 0);
    PlaceOrDeletePart(editor.schema(), 3, 1, 2);
    PlaceOrDeletePart(editor.schema(), 5, 1, 7);
    SchemaGrid& grid = editor.grid();
    DragCells(grid, {1, 1}, {3, 1}, Qt::RightButton);
    DragCells(grid, {3, 1}, {5, 1}, Qt::RightButton);
    // Ends in the empty cell (7, 1), two columns past the block, which leaves (6, 1) as a line
    // cell for the next drag to branch from.
    DragCells(grid, {5, 1}, {7, 1}, Qt::RightButton);
    DragCells(grid, {6, 1}, {6, 3}, Qt::RightButton);
    DragCells(grid, {6, 3}, {3, 3}, Qt::RightButton);
    // Closes the loop by entering the summator at (3, 1) from below.
    DragCells(grid, {3, 3}, {3, 1}, Qt::RightButton);

    // A right click on a line opens the view point menu; choosing "Точка A" marks the cell.
    std::unique_ptr<QMenu> menu(editor.window.BuildViewPointMenu({7, 1}));
    QCOMPARE(menu->actions().size(), 12);
    QCOMPARE(menu->actions().front()->text(), QStringLiteral("Точка A"));
    menu->actions().front()->trigger();
    QCOMPARE(PointOnCell(editor.schema(), 7, 1), 0);
    // A second menu is built because the first was made before A was taken.
    menu.reset(editor.window.BuildViewPointMenu({2, 1}));
    QVERIFY(!menu->actions().front()->isEnabled());  // A is taken
    menu->actions()[1]->trigger();
    QCOMPARE(PointOnCell(editor.schema(), 2, 1), 1);

    Compile(editor.schema());
    QCOMPARE(int(errorCode), 0);
    // The mark sits on the line cell (7, 1), but compiling ties the point to the block at (5, 1),
    // whose output feeds that line.
    QCOMPARE(editor.schema().viewPoints[0].block, AsBlock(editor.schema().At(5, 1)));

    // A right click on a marked cell takes the mark off without a menu.
    PressCell(grid, {2, 1}, Qt::RightButton);
    ReleaseCell(grid, {2, 1}, Qt::RightButton);
    // Point 1 was set on this cell above; -1 means that no point is left on it.
    QCOMPARE(PointOnCell(editor.schema(), 2, 1), -1);
}

void EditorWindowTest::propertiesDialogSetsParameters() {
    Editor editor;
    PlaceOrDeletePart(editor.schema(), 2, 2, 6);
    // Placing the part has already set the flag. It is cleared so that the last check can only
    // pass if the dialog sets it again.
    editor.schema().modified = 0;
    OnModal<TPropertyDlg>([](TPropertyDlg& dialog) {
        testing::VerifyNamed(dialog);
        QVERIFY(dialog.edit(0)->isEnabled());
        // This block has a single parameter, so the second field is disabled.
        QVERIFY(!dialog.edit(1)->isEnabled());
        dialog.edit(0)->setText(QStringLiteral("2*(3+4)^2"));
        dialog.optimise(0)->setChecked(true);
        dialog.accept();
    });
    // The dialog opens inside this click, so the answer had to be queued before it.
    PressCell(editor.grid(), {2, 2}, Qt::RightButton);
    ReleaseCell(editor.grid(), {2, 2}, Qt::RightButton);
    auto& block = dynamic_cast<ParamBlock&>(*editor.schema().At(2, 2));
    // The parenthesis gives 7, its square 49, and twice that 98. The one ticked box sets bit 0 of
    // the mask.
    QCOMPARE(block.params[0], 98.0);
    QCOMPARE(int(block.optMask), 1);
    QVERIFY(editor.schema().modified);
}

// The first field holds a valid 5 and the second a division by zero. Accepting must keep the
// dialog open with the focus on the faulty field, and after the cancel not even the valid 5 may
// have reached the block.
void EditorWindowTest::refusedFieldThenCancelLeavesTheBlock() {
    TwoParameterBlock block;
    // Bit 1 belongs to the second parameter, so its box must come up ticked.
    block.optMask = 2;
    TPropertyDlg dialog(block);
    dialog.show();
    QCOMPARE(dialog.edit(0)->text(), QStringLiteral("1"));
    QVERIFY(dialog.optimise(1)->isChecked());
    dialog.edit(0)->setText(QStringLiteral("5"));
    dialog.optimise(0)->setChecked(true);
    dialog.edit(1)->setText(QStringLiteral("1/0"));
    dialog.accept();
    QVERIFY(dialog.isVisible());
    QCOMPARE(ui_->messages, std::vector<std::string>{"Ошибка в выражении!"});
    QCOMPARE(dialog.focusWidget(), dialog.edit(1));
    dialog.reject();
    QCOMPARE(block.params[0], 1.0);
    QCOMPARE(block.params[1], 2.0);
    QCOMPARE(int(block.optMask), 2);

    TPropertyDlg again(block);
    // A decimal comma is a fault of number format, with a message of its own, and the old value 2
    // stays.
    again.edit(1)->setText(QStringLiteral("1,5"));
    again.accept();
    QCOMPARE(ui_->messages.back(), std::string("Неверный числовой формат!"));
    QCOMPARE(block.params[1], 2.0);
}

void EditorWindowTest::cutAndPasteARegion() {
    Editor editor;
    PlaceOrDeletePart(editor.schema(), 1, 1, 0);
    PlaceOrDeletePart(editor.schema(), 2, 2, 6);
    MarkPoint(editor.schema(), 0, 2, 2);
    // A left drag selects the rectangle.
    DragCells(editor.grid(), {1, 1}, {2, 2}, Qt::LeftButton);
    QVERIFY(editor.grid().HasMultiCellSelection());
    editor.window.CutSelection();
    QCOMPARE(editor.schema().At(1, 1), nullptr);
    QCOMPARE(PointOnCell(editor.schema(), 2, 2), -1);  // a cut takes the marks inside it away
    // After a cut the selection shrinks to its top left cell.
    QCOMPARE(editor.grid().currentCell(), (CellPosition{1, 1}));
    QVERIFY(!editor.grid().HasMultiCellSelection());

    editor.grid().SetCurrentCell({10, 20});
    // The top left cell of the buffer lands on the current cell. The part cut at (2, 2) was one
    // column and one row further on, so it arrives at (11, 21).
    editor.window.PasteAtCurrent();
    QCOMPARE(TypeAt(editor.schema(), 10, 20), TypeCode{0});
    QCOMPARE(TypeAt(editor.schema(), 11, 21), TypeCode{6});
    editor.grid().SetCurrentCell({199, 199});  // the 2 x 2 buffer does not fit here
    editor.window.PasteAtCurrent();
    QCOMPARE(ui_->messages, std::vector<std::string>{"Буфер пуст или вставка вне границы поля!"});

    // Copy keeps the original; Shift+Insert pastes it again; Delete clears the selection.
    editor.grid().SetSelection({10, 20, 11, 21});
    QTest::keyClick(&editor.grid(), Qt::Key_Insert, Qt::ControlModifier);
    editor.grid().SetCurrentCell({30, 30});
    QTest::keyClick(&editor.grid(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(TypeAt(editor.schema(), 31, 31), TypeCode{6});
    QCOMPARE(TypeAt(editor.schema(), 11, 21), TypeCode{6});
    editor.grid().SetSelection({30, 30, 31, 31});
    QTest::keyClick(&editor.grid(), Qt::Key_Delete);
    QCOMPARE(editor.schema().At(31, 31), nullptr);
}

// The selection is grabbed at (1, 1) and dropped at (4, 3), a shift of three columns and two rows
// that takes its second cell from (2, 1) to (5, 3). The selection has to exist before the press,
// since a left drag without one selects cells instead of moving them.
void EditorWindowTest::dragMovesTheSelectionOrPutsItBack() {
    Editor editor;
    PlaceOrDeletePart(editor.schema(), 1, 1, 0);
    PlaceOrDeletePart(editor.schema(), 2, 1, 6);
    editor.grid().SetSelection({1, 1, 2, 1});
    DragCells(editor.grid(), {1, 1}, {4, 3}, Qt::LeftButton);
    QCOMPARE(editor.schema().At(1, 1), nullptr);
    QCOMPARE(TypeAt(editor.schema(), 4, 3), TypeCode{0});
    QCOMPARE(TypeAt(editor.schema(), 5, 3), TypeCode{6});

    // Dropped beyond the grid: nothing moves.
    const auto before = ProjectBytes(editor.schema());
    editor.grid().SetSelection({4, 3, 5, 3});
    testing::PressCell(editor.grid(), {4, 3}, Qt::LeftButton);
    testing::MoveToCell(editor.grid(), {6, 4}, Qt::LeftButton);
    QWidget* viewport = editor.grid().viewport();
    const QPoint outside(viewport->width() + 50, 10);
    // Built by hand because the point lies 50 pixels right of the viewport, where there is no cell
    // to name. The left button is the one that changes, and none is held afterwards.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(outside), QPointF(viewport->mapToGlobal(outside)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    QVERIFY(ProjectBytes(editor.schema()) == before);

    // Dropped where the selection does not fit: nothing moves either.
    editor.grid().SetSelection({4, 3, 5, 3});
    // The region is two columns wide, so at column 199 its second cell would need column 200.
    editor.window.MoveRegion({4, 3, 5, 3}, &editor.grid(), {199, 3});
    QVERIFY(ProjectBytes(editor.schema()) == before);
}

void EditorWindowTest::dragIntoAnotherEditorMovesBetweenSchemas() {
    Editor from;
    Editor to;
    PlaceOrDeletePart(from.schema(), 1, 1, 6);
    PlaceOrDeletePart(to.schema(), 7, 7, 0);
    // The region takes in the empty cell (2, 1), which lands on (7, 7) and clears the part there.
    from.window.MoveRegion({1, 1, 2, 1}, &to.grid(), {6, 7});
    QCOMPARE(from.schema().At(1, 1), nullptr);
    QCOMPARE(TypeAt(to.schema(), 6, 7), TypeCode{6});
    QCOMPARE(to.schema().At(7, 7), nullptr);  // the moved rectangle's empty cell replaces what was there
    QVERIFY(to.grid().HasMultiCellSelection());
    // Each window can undo its own half.
    to.window.Undo();
    QCOMPARE(TypeAt(to.schema(), 7, 7), TypeCode{0});
    from.window.Undo();
    QCOMPARE(TypeAt(from.schema(), 1, 1), TypeCode{6});
}

void EditorWindowTest::commentsAreInsertedEditedAndRemoved() {
    Editor editor;
    testing::ScriptedPrompts prompts;
    // Used up in this order: one text for the insertion and one for each of the two edits.
    prompts.texts = {QStringLiteral("Регулятор скорости"), QStringLiteral("Датчик"), QStringLiteral("")};
    editor.window.InsertComment({4, 4});
    auto* comment = dynamic_cast<CommentCell*>(editor.schema().At(4, 4));
    QVERIFY(comment);
    QCOMPARE(QString::fromStdString(comment->text), QStringLiteral("Регулятор скорости"));
    editor.window.OpenProperties({4, 4}, {}, false);
    // The prompt opened with the old text already filled in.
    QCOMPARE(prompts.presets.back(), QStringLiteral("Регулятор скорости"));
    // Read through the pointer taken before the edit, so the edit must change the text in the same
    // cell object.
    QCOMPARE(QString::fromStdString(comment->text), QStringLiteral("Датчик"));
    editor.window.OpenProperties({4, 4}, {}, false);  // an empty text removes the comment
    QCOMPARE(editor.schema().At(4, 4), nullptr);
    // The box the prompt shows outside this test.
    TextInputDialog box(nullptr, QStringLiteral("Коментарий"), QStringLiteral("Введите текст:"), QString(), 60);
    testing::VerifyNamed(box);
}

void EditorWindowTest::contextMenusOfCellsAndSelections() {
    Editor editor;
    std::unique_ptr<QMenu> empty(editor.window.BuildContextMenu({0, 0}, false));
    QStringList texts;
    for (QAction* action : empty->actions()) texts << action->text();
    QCOMPARE(texts, (QStringList{"Поставить/удалить блок", "Вставить", "Вставить комментарий", "Копировать как рисунок",
                                 "Печать..."}));
    QCOMPARE(empty->defaultAction()->text(), QStringLiteral("Поставить/удалить блок"));
    // Holds only because init() has emptied the shared cell buffer.
    QVERIFY(!empty->actions()[1]->isEnabled());  // nothing to paste yet

    std::unique_ptr<QMenu> selection(editor.window.BuildContextMenu({0, 0}, true));
    texts.clear();
    for (QAction* action : selection->actions()) texts << action->text();
    QCOMPARE(texts, (QStringList{"Вырезать", "Копировать", "Удалить", "Копировать как рисунок", "Печать..."}));
    // The picture entry opens a submenu of its own.
    QCOMPARE(selection->actions()[3]->menu()->actions().size(), 3);
}

// An edit asks first whether the result windows may close. On a no the edit is dropped and the
// window lives; on a yes the window goes and the part is placed. QPointer turns null when its
// widget is destroyed, so it can be tested after that without touching freed memory.
void EditorWindowTest::resultWindowsAreClosedOnlyWhenTheUserAgrees() {
    Editor editor;
    QPointer<QWidget> result = new QWidget;
    editor.window.AddResultWindow(result);
    selectedPaletteType = 6;
    ui_->answers = {false, true};
    editor.window.PlaceOrDelete({1, 1});
    QCOMPARE(editor.schema().At(1, 1), nullptr);
    QVERIFY(result);
    editor.window.PlaceOrDelete({1, 1});
    QCOMPARE(ui_->questions,
             (std::vector<std::string>{"Закрыть окна результатов анализа?", "Закрыть окна результатов анализа?"}));
    QVERIFY(!result);
    QCOMPARE(TypeAt(editor.schema(), 1, 1), TypeCode{6});

    // Closing the editor closes the result windows that still run its schema.
    QPointer<QWidget> second = new QWidget;
    {
        TMDIChild closing(QStringLiteral("x"));
        // The block ends right after this, and destroying the editor must destroy the window it
        // was given.
        closing.AddResultWindow(second);
    }
    QVERIFY(!second);
}

void EditorWindowTest::closePromptKeepsOrClosesTheWindow() {
    testing::ScriptedPrompts prompts;
    // Allocated with new because WA_DeleteOnClose makes the window delete itself; on the stack it
    // would be destroyed twice.
    auto* window = new TMDIChild(QStringLiteral("loop.mv"));
    QPointer<TMDIChild> alive = window;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // Set by hand, as only a modified project brings up the question.
    window->schema().modified = 1;
    prompts.answers = {Answer::Cancel};
    QVERIFY(!window->close());
    QCOMPARE(prompts.questions.size(), std::size_t(1));
    QCOMPARE(prompts.questions[0], QStringLiteral("Проект loop.mv не сохранен! Сохранить?"));
    QVERIFY(window->schema().modified);
    // Yes saves; while the save fails the question comes back; No then closes.
    int saves = 0;
    window->saveHandler = [&saves](TMDIChild&) {
        ++saves;
        // False reports a failed save. The first answer, yes, leads here once, the question
        // returns, and no closes the window unsaved, so the count stays at 1.
        return false;
    };
    prompts.answers = {Answer::Yes, Answer::No};
    QVERIFY(window->close());
    QCOMPARE(saves, 1);
    // Qt deletes a window closed this way only when control is back in the event loop, so the
    // check has to wait for it.
    QTRY_VERIFY(!alive);
}

void EditorWindowTest::undoAndRedoStepThroughEveryEdit() {
    Editor editor;
    // Kept for the whole test, so undo and redo must restore into this same schema object and not
    // put another in its place.
    Schema& schema = editor.schema();
    // Begins with the empty project, so states[i] is the project after edit i and there is one
    // state more than there are names.
    std::vector<std::vector<std::uint8_t>> states{ProjectBytes(schema)};
    std::vector<std::string> names;
    // Each edit must add one entry to the history. The name is read at once, while that entry is
    // still the next one to undo.
    const auto step = [&](auto&& edit) {
        edit();
        states.push_back(ProjectBytes(schema));
        names.push_back(editor.window.history().ToUndo()->OpName());
    };
    selectedPaletteType = 0;
    step([&] { editor.window.PlaceOrDelete({0, 0}); });
    selectedPaletteType = 6;
    step([&] { editor.window.PlaceOrDelete({3, 0}); });
    step([&] { editor.window.DrawConnection({0, 0}, {3, 0}); });
    step([&] { editor.window.MarkViewPoint({1, 0}, 0); });
    step([&] {
        // Queued inside the step, just before the call that opens the dialog.
        OnModal<TPropertyDlg>([](TPropertyDlg& dialog) {
            dialog.edit(0)->setText(QStringLiteral("5"));
            dialog.accept();
        });
        editor.window.OpenProperties({3, 0}, {}, false);
    });
    step([&] {
        editor.grid().SetSelection({0, 0, 3, 0});
        editor.window.CutSelection();
    });
    step([&] {
        editor.grid().SetCurrentCell({0, 5});
        editor.window.PasteAtCurrent();
    });
    // Shifts the row by two columns and one row: the block of type 6, pasted at (3, 5), ends at
    // (5, 6), and the line cell from (1, 5) is at (3, 6), where the next step marks it.
    step([&] { editor.window.MoveRegion({0, 5, 3, 5}, &editor.grid(), {2, 6}); });
    step([&] { editor.window.MarkViewPoint({3, 6}, 2); });
    step([&] { editor.window.UnmarkViewPoint({3, 6}); });
    // The three block operations in a row are the cut, the paste and the move, which share one
    // name.
    QCOMPARE(names,
             (std::vector<std::string>{"Поставить деталь", "Поставить деталь", "Соединительная линия", "Пометить точку",
                                       "Свойства детали", "Блоковая операция", "Блоковая операция", "Блоковая операция",
                                       "Пометить точку", "Снять пометку"}));
    QVERIFY(PointOnCell(schema, 3, 6) == -1);

    // Undoing edit i must give back the project as it was before it, states[i - 1]. The index goes
    // with the check, so a failure names the edit.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        editor.window.Undo();
        QVERIFY2(ProjectBytes(schema) == states[i - 1], std::to_string(i).c_str());
    }
    // Every edit is undone, so the history has nothing left to offer.
    QVERIFY(!editor.window.history().ToUndo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        editor.window.Redo();
        QVERIFY2(ProjectBytes(schema) == states[i], std::to_string(i).c_str());
    }
    QVERIFY(schema.modified);

    // A cancelled properties dialog records nothing.
    OnModal<TPropertyDlg>([](TPropertyDlg& dialog) { dialog.reject(); });
    // Makes sure that a parameter block stands here, so that the queued answer meets a properties
    // dialog.
    QVERIFY(dynamic_cast<ParamBlock*>(schema.At(5, 6)));
    editor.window.OpenProperties({5, 6}, {}, false);
    // The newest entry is still the unmarking, the last edit that was redone.
    QCOMPARE(editor.window.history().ToUndo()->OpName(), std::string("Снять пометку"));
}

void EditorWindowTest::macroDialogKeepsTheNamesWithinTheirCapacity() {
    Editor editor;
    selectedPaletteType = kMacroBlockCode;
    editor.window.PlaceOrDelete({2, 2});
    auto* macro = dynamic_cast<MacroBlock*>(editor.schema().At(2, 2));
    QVERIFY(macro);
    OnModal<TMacroDlg>([](TMacroDlg& dialog) {
        testing::VerifyNamed(dialog);
        QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("A"));
        // The body cannot be opened until a file is named; filling in the file field enables the
        // button.
        QVERIFY(!dialog.openBodyButton()->isEnabled());
        dialog.nameEdit()->setText(QStringLiteral("Контур1"));
        dialog.fileEdit()->setText(QStringLiteral("тело.mv"));
        QVERIFY(dialog.openBodyButton()->isEnabled());
        dialog.accept();
    });
    editor.window.OpenProperties({2, 2}, {}, false);
    // Of the seven characters typed only the first five are kept. The file name also has seven and
    // is kept whole, so the two limits differ.
    QCOMPARE(QString::fromStdString(macro->macroName), QStringLiteral("Конту"));
    QCOMPARE(QString::fromStdString(macro->bodyName), QStringLiteral("тело.mv"));
    QCOMPARE(editor.window.history().ToUndo()->OpName(), std::string("Свойства детали"));
    editor.window.Undo();
    // Fetched again because undo may have put another object into the cell.
    macro = dynamic_cast<MacroBlock*>(editor.schema().At(2, 2));
    QCOMPARE(QString::fromStdString(macro->macroName), QStringLiteral("A"));
}

// The control works on the block one column left and one row up, so the one at (2, 2) finds the
// integrator at (1, 1). The dialog offers one choice for each of its parameters, and picking the
// second stores index 1 together with the target's cell.
void EditorWindowTest::parameterControlChoosesAParameterOfItsTarget() {
    Editor editor;
    PlaceOrDeletePart(editor.schema(), 1, 1, 7);  // an integrator: gain and initial condition
    PlaceOrDeletePart(editor.schema(), 2, 2, kParameterControlCode);
    PlaceOrDeletePart(editor.schema(), 0, 5, kParameterControlCode);
    OnModal<TParamCtrlDlg>([](TParamCtrlDlg& dialog) {
        testing::VerifyNamed(dialog);
        QCOMPARE(dialog.choices().size(), std::size_t(2));
        QCOMPARE(dialog.choices()[1]->text(), QStringLiteral("Начал.усл."));
        QVERIFY(dialog.choices()[0]->isChecked());
        dialog.choices()[1]->setChecked(true);
        dialog.accept();
    });
    editor.window.OpenProperties({2, 2}, {}, false);
    auto& control = dynamic_cast<ParameterControl&>(*editor.schema().At(2, 2));
    QCOMPARE(int(control.paramIndex), 1);
    QCOMPARE(control.targetCol, 1);
    QCOMPARE(control.targetRow, 1);

    // No answer is queued here, because the message comes instead of the dialog.
    editor.window.OpenProperties({0, 5}, {}, false);  // column 0: nothing above and to the left
    QCOMPARE(ui_->messages, std::vector<std::string>{"Управляемый блок не найден!"});
}

void EditorWindowTest::pictureOfTheWholeFieldIsBounded() {
    auto schema = NewSchema();
    PlaceOrDeletePart(*schema, 0, 0, 6);
    // Parts in two opposite corners stretch the occupied area over all 200 columns and rows, the
    // largest picture there can be.
    PlaceOrDeletePart(*schema, 199, 199, 6);
    const auto area = OccupiedCells(*schema);
    QVERIFY(area);
    QCOMPARE(area->col2, 199);
    const QImage picture = SchemaPicture(*schema, *area);
    QVERIFY(picture.width() <= kMaxPicturePixels && picture.height() <= kMaxPicturePixels);
    // Even scaled down to the limit, each column keeps at least one pixel.
    QVERIFY(picture.width() >= 200);
    const QImage small = SchemaPicture(*schema, {0, 0, 1, 1});
    QCOMPARE(small.size(), QSize(82, 82));
    // The block in cell (0, 0) must have left ink at one of the two points; an all-white picture
    // would pass the size check alone.
    QVERIFY(small.pixelColor(20, 20) != QColor(Qt::white) || small.pixelColor(10, 20) != QColor(Qt::white));
}

}  // namespace mivo
