// The schema editor window.
#include "shell/mdi_child.h"

#include "blocks/fuzzy_controller_block.h"
#include "blocks/neural_net_block.h"
#include "blocks/parameter_control.h"
#include "blocks/plugin_policy.h"
#include "blocks/ui/dll_setup_dialog.h"
#include "blocks/ui/modulator_dialogs.h"
#include "blocks/user_dll_block.h"
#include "blocks/user_nonlinearity.h"
#include "fuzzy/ui/fuzzy_dialog.h"
#include "model/macro_block.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "model/schema.h"
#include "model/undo_operations.h"
#include "model/user_interface.h"
#include "neural/ui/neuro_box.h"
#include "optimisation/ui/opt_param_dlg.h"
#include "shell/editor_print_source.h"
#include "shell/grid_picture.h"
#include "shell/logic/program_state.h"
#include "shell/logic/schema_edits.h"
#include "shell/macro_dialog.h"
#include "shell/param_control_dialog.h"
#include "shell/prompts.h"
#include "shell/property_dialog.h"
#include "shell/schema_grid.h"
#include "widgets/help_window.h"
#include "widgets/logic/settings.h"
#include "widgets/nl_editor_form.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

namespace mivo {
namespace {

// Gives nullptr for an empty cell and for a part of another kind alike, so callers can use it as a
// plain test. The static_cast rests on the type code alone; a part carrying kConnectionCellCode
// has to be a ConnectionCell.
ConnectionCell* LineAt(Schema& schema, CellPosition cell) {
    Part* part = schema.At(cell.col, cell.row);
    return part && part->typeCode == kConnectionCellCode ? static_cast<ConnectionCell*>(part) : nullptr;
}

}  // namespace

// Starts at the grid itself and climbs the parent chain until a TMDIChild turns up. A null grid
// skips the loop and gives nullptr, as does a grid that lies in no editor window.
TMDIChild* EditorOf(SchemaGrid* grid) {
    for (QWidget* w = grid; w; w = w->parentWidget())
        if (auto* editor = qobject_cast<TMDIChild*>(w)) return editor;
    return nullptr;
}

TMDIChild::TMDIChild(const QString& caption, QWidget* parent) : QWidget(parent), schema_(NewSchema()) {
    // The grid works on this very schema object. That is why loading moves parts into *schema_ and
    // does not swap the object, and why the grid must exist before SetCaption, which also writes
    // to it.
    grid_ = new SchemaGrid(*schema_, this);
    SetCaption(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    setFocusProxy(grid_);

    // The grid reports what the user asked for and the slots here carry it out, so the question
    // about open result windows, the undo record and the modified flag are handled in this class.
    connect(grid_, &SchemaGrid::placeOrDeleteRequested, this, &TMDIChild::PlaceOrDelete);
    connect(grid_, &SchemaGrid::propertiesRequested, this, &TMDIChild::OpenProperties);
    connect(grid_, &SchemaGrid::lineRequested, this, &TMDIChild::DrawConnection);
    connect(grid_, &SchemaGrid::moveRequested, this, &TMDIChild::MoveRegion);
    // What can be copied, cut or deleted depends on the selection, so a new selection counts as a
    // change of the commands.
    connect(grid_, &SchemaGrid::selectionChanged, this, &TMDIChild::commandsChanged);
    connect(grid_, &SchemaGrid::copyRequested, this, &TMDIChild::CopySelection);
    connect(grid_, &SchemaGrid::cutRequested, this, &TMDIChild::CutSelection);
    connect(grid_, &SchemaGrid::pasteRequested, this, &TMDIChild::PasteAtCurrent);
    connect(grid_, &SchemaGrid::deleteRequested, this, &TMDIChild::DeleteSelection);
    connect(grid_, &SchemaGrid::statusText, this, &TMDIChild::statusText);
    resize(640, 480);
}

TMDIChild::~TMDIChild() {
    // Result windows tick this schema, and the grid shows it: both go before it does.
    CloseResultWindows();
    // As a child widget the grid would otherwise be deleted by the QWidget destructor, which runs
    // after the members of this class, the schema among them, are gone. Deleting it here also
    // takes it off the parent's list of children, so it is not deleted twice.
    delete grid_;
}

// The field is known by the caption of its window: the project's name.
void TMDIChild::SetCaption(const QString& caption) {
    setWindowTitle(caption);
    grid_->setAccessibleName(caption);
}

ProjectReadResult TMDIChild::LoadProject(const QString& path) {
    // Read aside, so that a file that cannot be read leaves the window's schema as it was.
    auto read = NewSchema();
    ProjectReadResult result{ProjectRead::Failed};
    {
        // The libraries the project names by relative names lie beside it, not in the working folder.
        PluginFolderScope folder(QFileInfo(path).absolutePath().toStdString());
        result = ReadProjectFile(*read, path.toStdString());
        if (result != ProjectRead::Ok) return result;
    }
    // AdoptSchema copies this flag too; cleared here, it makes a freshly loaded project count as
    // unchanged, and closing the window asks nothing.
    read->modified = 0;
    AdoptSchema(*read);
    return result;
}

// Moves the parts cell by cell, because the grid refers to the existing schema object. The source
// gives up its parts and is of no use afterwards. Besides the parts, just the fields named below
// are carried over: a new field in Schema that has to survive loading must be added here.
void TMDIChild::AdoptSchema(Schema& source) {
    for (int col = 0; col < kFieldSize; ++col)
        for (int row = 0; row < kFieldSize; ++row) schema_->Put(col, row, source.Take(col, row));
    schema_->viewPoints = source.viewPoints;
    schema_->step = source.step;
    schema_->autoStep = source.autoStep;
    schema_->modified = source.modified;
    grid_->viewport()->update();
    emit commandsChanged();
}

// The closing step of an edit, called once the schema has its new state. Undo and Redo end here as
// well, so a schema taken back to its saved state still counts as modified.
void TMDIChild::Changed() {
    schema_->modified = 1;
    grid_->viewport()->update();
    emit commandsChanged();
}

// Takes over the operation and announces it, since the history decides whether undo and redo are
// available. An operation that is given the schema has to be constructed before the edit, while
// the old contents are still there to be kept.
void TMDIChild::Record(std::unique_ptr<EditOperation> operation) {
    history_.Record(std::move(operation));
    emit commandsChanged();
}

void TMDIChild::PlaceOrDelete(CellPosition cell) {
    if (!InField(cell.col, cell.row) || !ConfirmChange()) return;
    std::unique_ptr<EditOperation> operation;
    // The kind of record depends on whether the cell is occupied now; after the call below the
    // answer would be the other one.
    if (schema_->At(cell.col, cell.row))
        operation = std::make_unique<DeletePartOperation>(*schema_, cell.col, cell.row);
    else operation = std::make_unique<PlacePartOperation>(cell.col, cell.row);
    // On refusal the prepared operation dies with its pointer, so neither the history nor the
    // modified flag is touched.
    if (PlaceOrDeletePart(*schema_, cell.col, cell.row, selectedPaletteType) == PlaceResult::Refused) return;
    Record(std::move(operation));
    Changed();
}

void TMDIChild::Undo() {
    // The history is asked first: with nothing to undo, the user is not asked to close the result
    // windows for no purpose.
    if (!history_.ToUndo() || !ConfirmChange()) return;
    history_.Undo(*schema_);
    Changed();
}

void TMDIChild::Redo() {
    if (!history_.ToRedo() || !ConfirmChange()) return;
    history_.Redo(*schema_);
    Changed();
}

void TMDIChild::DrawConnection(CellPosition start, CellPosition end) {
    // A drag that makes no line is dropped silently, while a line that can be planned but not laid
    // gets a message.
    const auto plan = PlanLine(start, end);
    if (!plan) return;
    if (!ConfirmChange()) return;
    if (!CanDrawLine(*schema_, *plan)) {
        CurrentUserInterface().ShowMessage("Так проложить линию связи нельзя!", MessageKind::Error);
        return;
    }
    // Recorded between the check and the drawing: earlier, a refused line would leave an empty
    // undo step; later, the cells would already hold the new line.
    Record(std::make_unique<ConnectionLineOperation>(*schema_, plan->start.col, plan->start.row, plan->direction,
                                                     plan->length + 1));
    DrawLine(*schema_, *plan);
    Changed();
}

void TMDIChild::MarkViewPoint(CellPosition cell, int index) {
    // The index is checked before it is used on the array below. Together the two tests keep the
    // rule that a point stands on a connection cell, at most one to a cell, and that a point
    // already placed cannot be placed again elsewhere.
    if (!LineAt(*schema_, cell) || index < 0 || index >= kViewPointCount) return;
    if (IsPlaced(schema_->viewPoints[static_cast<std::size_t>(index)]) ||
        PointOnCell(*schema_, cell.col, cell.row) >= 0)
        return;
    if (!ConfirmChange()) return;
    Record(std::make_unique<MarkPointOperation>(*schema_, cell.col, cell.row));
    MarkPoint(*schema_, index, cell.col, cell.row);
    Changed();
}

void TMDIChild::UnmarkViewPoint(CellPosition cell) {
    const int point = PointOnCell(*schema_, cell.col, cell.row);
    // Point 0 is a valid index, so only a negative one means that the cell has no point.
    if (point < 0 || !ConfirmChange()) return;
    Record(std::make_unique<UnmarkPointOperation>(*schema_, cell.col, cell.row));
    UnmarkPoint(*schema_, point);
    Changed();
}

QMenu* TMDIChild::BuildViewPointMenu(CellPosition cell) {
    auto* menu = new QMenu(this);
    for (int i = 0; i < kViewPointCount; ++i) {
        QAction* action = menu->addAction(QStringLiteral("Точка ") + QChar(ViewPointLetter(i)));
        action->setEnabled(!IsPlaced(schema_->viewPoints[static_cast<std::size_t>(i)]));
        // The cell and index are captured by value: the menu is shown without blocking, and the
        // action fires after the function that built it has returned.
        connect(action, &QAction::triggered, this, [this, cell, i] { MarkViewPoint(cell, i); });
    }
    return menu;
}

QMenu* TMDIChild::BuildContextMenu(CellPosition cell, bool onSelection) {
    auto* menu = new QMenu(this);
    // Owned by the menu, so it is destroyed along with it. It is filled first but attached near
    // the end, which puts it below the editing commands, and the selection entry joins it only for
    // a click on a selection.
    auto* picture = new QMenu(QStringLiteral("Копировать как рисунок"), menu);
    connect(picture->addAction(QStringLiteral("Видимую часть")), &QAction::triggered, this,
            [this] { CopyAsPicture(PictureArea::Visible); });
    connect(picture->addAction(QStringLiteral("Все")), &QAction::triggered, this,
            [this] { CopyAsPicture(PictureArea::All); });
    if (onSelection) {
        connect(menu->addAction(QStringLiteral("Вырезать")), &QAction::triggered, this, &TMDIChild::CutSelection);
        connect(menu->addAction(QStringLiteral("Копировать")), &QAction::triggered, this, &TMDIChild::CopySelection);
        connect(menu->addAction(QStringLiteral("Удалить")), &QAction::triggered, this, &TMDIChild::DeleteSelection);
        connect(picture->addAction(QStringLiteral("Выделенную часть")), &QAction::triggered, this,
                [this] { CopyAsPicture(PictureArea::Selection); });
    } else {
        QAction* place = menu->addAction(QStringLiteral("Поставить/удалить блок"));
        menu->setDefaultAction(place);
        connect(place, &QAction::triggered, this, [this, cell] { PlaceOrDelete(cell); });
        QAction* paste = menu->addAction(QStringLiteral("Вставить"));
        // This tells only that there is something to paste. Whether it fits at the current cell is
        // checked in PasteAtCurrent, which goes by the grid's current cell and not by the cell
        // captured for the other entries.
        paste->setEnabled(cellBuffer.HasData());
        connect(paste, &QAction::triggered, this, &TMDIChild::PasteAtCurrent);
        connect(menu->addAction(QStringLiteral("Вставить комментарий")), &QAction::triggered, this,
                [this, cell] { InsertComment(cell); });
    }
    menu->addMenu(picture);
    connect(menu->addAction(QStringLiteral("Печать...")), &QAction::triggered, this, &TMDIChild::Print);
    return menu;
}

// Sends the request to the editor that suits the part. Those branches return at once; only the two
// that build a menu reach the end. A selection takes precedence over the part under the pointer,
// and an empty cell gets the context menu too.
void TMDIChild::OpenProperties(CellPosition cell, QPoint globalPos, bool onSelection) {
    QMenu* menu = nullptr;
    Part* part = schema_->At(cell.col, cell.row);
    if (onSelection || !part || part->EditorKind() == EditorKind::kContextMenu) {
        menu = BuildContextMenu(cell, onSelection);
    } else {
        switch (part->EditorKind()) {
        case EditorKind::kParameters: EditBlockProperties(cell); return;
        case EditorKind::kViewPoint:
            // On a marked cell the request removes the point; on an unmarked one it offers the
            // letters to choose from.
            if (PointOnCell(*schema_, cell.col, cell.row) >= 0) {
                UnmarkViewPoint(cell);
                return;
            }
            menu = BuildViewPointMenu(cell);
            break;
        case EditorKind::kMacro:
        case EditorKind::kParameterControl:
        case EditorKind::kUserDll:
        case EditorKind::kFuzzyController:
        case EditorKind::kNeuralNet:
        case EditorKind::kPwm:
        case EditorKind::kFim: EditSpecialBlock(cell, part->EditorKind()); return;
        case EditorKind::kUserNonlinearity:
        case EditorKind::kFunctionGenerator: EditPointTable(cell, part->EditorKind()); return;
        case EditorKind::kComment: EditComment(cell); return;
        default: return;  // the editors of the special blocks belong to their own windows
        }
    }
    // popup() returns immediately, so nobody here can delete the menu later; it has to do so
    // itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void TMDIChild::EditBlockProperties(CellPosition cell) {
    auto* block = dynamic_cast<ParamBlock*>(schema_->At(cell.col, cell.row));
    if (!block || !ConfirmChange()) return;
    // Taken before the dialog receives the block, so that it holds the old properties. On cancel
    // it is simply dropped and the project does not become modified.
    auto operation = std::make_unique<PartPropertiesOperation>(*schema_, cell.col, cell.row);
    TPropertyDlg dialog(*block, this);
    if (dialog.exec() != QDialog::Accepted) return;
    Record(std::move(operation));
    Changed();
}

// Builds the dialog that fits the block, then runs it through one common ending that handles
// confirmation, undo and the modified flag. A part that does not match leaves `dialog` null, and
// the function ends without a question.
void TMDIChild::EditSpecialBlock(CellPosition cell, EditorKind kind) {
    Part* part = schema_->At(cell.col, cell.row);
    std::unique_ptr<QDialog> dialog;
    std::function<void()> storeBack;  // what the block keeps of the editor once it closes
    if (kind == EditorKind::kMacro) {
        if (auto* macro = dynamic_cast<MacroBlock*>(part)) dialog = std::make_unique<TMacroDlg>(*macro, this);
    } else if (kind == EditorKind::kParameterControl) {
        auto* control = dynamic_cast<ParameterControl*>(part);
        if (!control) return;
        const ControlTargetChoice choice = ChooseControlTarget(*schema_, cell.col, cell.row);
        // Without a parameter to control there is nothing to set up, so the reason is shown and no
        // dialog opens.
        if (!choice.target) {
            CurrentUserInterface().ShowMessage(choice.refusal, MessageKind::Error);
            return;
        }
        dialog = std::make_unique<TParamCtrlDlg>(*control, *choice.target, cell.col, cell.row, this);
    } else if (auto* fuzzy = dynamic_cast<FuzzyController*>(part)) {
        auto editor = std::make_unique<TFuzzyDlg>(fuzzy->model, fuzzy->outputVariable, this);
        connect(editor.get(), &TFuzzyDlg::helpRequested, this, [](int context) { ShowHelp(context); });
        // The raw pointer must be fetched before the editor is moved into `dialog`, which leaves
        // the local pointer null. It stays valid for the call after exec(), since `dialog` lives
        // to the end of the function.
        storeBack = [fuzzy, editor = editor.get()] {
            fuzzy->outputVariable = static_cast<std::uint8_t>(editor->outputSide());
        };
        dialog = std::move(editor);
    } else if (auto* net = dynamic_cast<NeuralNetBlock*>(part)) {
        TNeuroBox::Choosers choosers;
        // The network's training has its own criterion, so only the method's settings are offered.
        choosers.searchSettings = [](QWidget* parent) {
            TOptParamDlg settings(parent);
            settings.RemoveCriterionPage();
            settings.exec();
        };
        dialog = std::make_unique<TNeuroBox>(net->network, *schema_, this, std::move(choosers));
    } else if (auto* pwm = dynamic_cast<PwmModulator*>(part)) {
        dialog = std::make_unique<TPWMDialogBox>(*pwm, this);
    } else if (auto* fim = dynamic_cast<FimModulator*>(part)) {
        dialog = std::make_unique<TFIMDialogBox>(*fim, this);
    } else if (auto* user = dynamic_cast<UserDllBlock*>(part)) {
        auto setup = std::make_unique<TDLLSetupDlg>(*user, this);
        connect(setup.get(), &TDLLSetupDlg::helpRequested, this, [](int context) { ShowHelp(context); });
        dialog = std::move(setup);
    }
    // The question comes after the dialog has been built, so a block that cannot be edited does
    // not cost the user the result windows.
    if (!dialog || !ConfirmChange()) return;
    // Must precede exec(), because some of the editors change the block while they are open.
    auto operation = std::make_unique<PartPropertiesOperation>(*schema_, cell.col, cell.row);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // Runs before the test of the outcome: a fuzzy editor that is cancelled still hands over its
    // output side, and the record below covers that change.
    if (storeBack) storeBack();
    // The editors of the user, fuzzy and network blocks change the block as they go, so their record is
    // kept however they close.
    const bool inPlace =
        kind == EditorKind::kUserDll || kind == EditorKind::kFuzzyController || kind == EditorKind::kNeuralNet;
    // A cancelled PWM dialog has both flags false and leaves no trace; a cancelled user DLL dialog
    // is in place, so it goes on to be recorded.
    if (!accepted && !inPlace) return;
    Record(std::move(operation));
    Changed();
}

// Serves both the user nonlinearity and the function generator, which share one block class; the
// kind only decides how the editor treats the graph.
void TMDIChild::EditPointTable(CellPosition cell, EditorKind kind) {
    auto* block = dynamic_cast<UserNonlinearity*>(schema_->At(cell.col, cell.row));
    if (!block || !ConfirmChange()) return;
    auto operation = std::make_unique<PartPropertiesOperation>(*schema_, cell.col, cell.row);
    TnlEditorForm editor(block->table,
                         kind == EditorKind::kFunctionGenerator ? GraphUse::TimeSignal : GraphUse::Nonlinearity, this);
    editor.exec();
    // The editor changes the table as it goes, so the record is kept however it closes.
    block->table = editor.table();
    Record(std::move(operation));
    Changed();
}

void TMDIChild::InsertComment(CellPosition cell) {
    if (schema_->At(cell.col, cell.row)) return;
    const auto text = CurrentPrompts().InputText(this, QStringLiteral("Коментарий"), QStringLiteral("Введите текст:"),
                                                 QString(), static_cast<int>(CommentCell::kCapacity));
    // The user is asked about result windows only once there is text to insert; cancelling or
    // leaving the text empty changes nothing.
    if (!text || text->isEmpty() || !ConfirmChange()) return;
    auto comment = CreatePart(kCommentCode);
    static_cast<CommentCell&>(*comment).text = text->toStdString();
    schema_->Put(cell.col, cell.row, std::move(comment));
    Changed();
}

void TMDIChild::EditComment(CellPosition cell) {
    auto* comment = dynamic_cast<CommentCell*>(schema_->At(cell.col, cell.row));
    if (!comment) return;
    const auto text =
        CurrentPrompts().InputText(this, QStringLiteral("Коментарий"), QStringLiteral("Введите текст:"),
                                   QString::fromStdString(comment->text), static_cast<int>(CommentCell::kCapacity));
    if (!text || !ConfirmChange()) return;
    // Emptying the text removes the comment, which needs a record of a deleted part and not one of
    // changed properties. After the Put below, `comment` must not be used any more.
    if (text->isEmpty()) {
        Record(std::make_unique<DeletePartOperation>(*schema_, cell.col, cell.row));
        schema_->Put(cell.col, cell.row, nullptr);
    } else {
        Record(std::make_unique<PartPropertiesOperation>(*schema_, cell.col, cell.row));
        comment->text = text->toStdString();
    }
    Changed();
}

// Leaves the schema alone, so it needs neither confirmation nor record. The signal is still due,
// because a filled buffer makes pasting possible.
void TMDIChild::CopySelection() {
    if (!grid_->HasMultiCellSelection()) return;
    cellBuffer.CopyRegion(*schema_, grid_->selection());
    emit commandsChanged();
}

void TMDIChild::DeleteSelection() {
    if (!grid_->HasMultiCellSelection() || !ConfirmChange()) return;
    // A copy, so the region stays the same when the current cell is moved to its corner
    // afterwards.
    const CellRegion region = grid_->selection();
    Record(std::make_unique<BlockOperation>(*schema_, region));
    DeleteRegion(*schema_, region);
    grid_->SetCurrentCell({region.col1, region.row1});
    Changed();
}

void TMDIChild::CutSelection() {
    if (!grid_->HasMultiCellSelection() || !ConfirmChange()) return;
    const CellRegion region = grid_->selection();
    // The buffer has to be filled before DeleteRegion empties the cells, and after the
    // confirmation: a user who declines keeps the earlier contents of the buffer.
    cellBuffer.CopyRegion(*schema_, region);
    Record(std::make_unique<BlockOperation>(*schema_, region));
    DeleteRegion(*schema_, region);
    grid_->SetCurrentCell({region.col1, region.row1});
    Changed();
}

void TMDIChild::PasteAtCurrent() {
    const CellPosition at = grid_->currentCell();
    if (!cellBuffer.CanPaste(at.col, at.row)) {
        CurrentUserInterface().ShowMessage("Буфер пуст или вставка вне границы поля!", MessageKind::Error);
        return;
    }
    if (!ConfirmChange()) return;
    // The record covers the cells about to be overwritten. Both corners are inclusive and lastCol
    // and lastRow are offsets: pasting at column 5, row 7 with offsets 2 and 1 gives columns 5 to
    // 7 and rows 7 to 8.
    Record(std::make_unique<BlockOperation>(
        *schema_, CellRegion{at.col, at.row, at.col + cellBuffer.lastCol(), at.row + cellBuffer.lastRow()}));
    cellBuffer.PasteRegion(*schema_, at.col, at.row);
    Changed();
}

void TMDIChild::SelectAll() { grid_->SetSelection({0, 0, kFieldSize - 1, kFieldSize - 1}); }

// Runs in the window the cells come from; `grid` is the one they were dropped on and may belong to
// another editor. A drop outside an editor is ignored.
void TMDIChild::MoveRegion(const CellRegion& region, SchemaGrid* grid, CellPosition target) {
    TMDIChild* destination = grid ? EditorOf(grid) : nullptr;
    if (!destination) return;
    const CellRegion from = region.Normalised();
    if (destination == this && target == CellPosition{from.col1, from.row1}) return;
    // Checks the far corner of the destination. A region over columns 2 to 4 has an offset of 2,
    // so target.col + 2 must still be below kFieldSize.
    if (target.col + (from.col2 - from.col1) >= kFieldSize || target.row + (from.row2 - from.row1) >= kFieldSize) {
        CurrentUserInterface().ShowMessage("Буфер пуст или вставка вне границы поля!", MessageKind::Error);
        return;
    }
    // A move between windows changes two schemas, and each may have result windows of its own. The
    // second window is asked only when the first has agreed.
    if (!ConfirmChange() || (destination != this && !destination->ConfirmChange())) return;
    const CellRegion to{target.col, target.row, target.col + from.col2 - from.col1, target.row + from.row2 - from.row1};
    if (destination == this) {
        // One record over both rectangles, so that one undo puts the selection back.
        Record(std::make_unique<BlockOperation>(
            *schema_, CellRegion{std::min(from.col1, to.col1), std::min(from.row1, to.row1),
                                 std::max(from.col2, to.col2), std::max(from.row2, to.row2)}));
    } else {
        // Each window has its own history, so a move between windows is undone separately in each
        // of them.
        Record(std::make_unique<BlockOperation>(*schema_, from));
        destination->Record(std::make_unique<BlockOperation>(destination->schema(), to));
    }
    // The order matters when the rectangles overlap: deleting after the paste would wipe out cells
    // just placed. The move goes through the common cell buffer and replaces what was copied there
    // before.
    cellBuffer.CopyRegion(*schema_, from);
    DeleteRegion(*schema_, from);
    cellBuffer.PasteRegion(destination->schema(), target.col, target.row);
    Changed();
    destination->grid()->SetSelection(to);
    if (destination != this) destination->Changed();
}

// An empty result means there is nothing to draw, and CopyAsPicture then leaves the clipboard as
// it is.
std::optional<CellRegion> TMDIChild::PictureRegion(PictureArea area) const {
    switch (area) {
    case PictureArea::Visible: return grid_->VisibleCells();
    case PictureArea::All: return OccupiedCells(*schema_);
    case PictureArea::Selection: return grid_->selection();
    }
    return std::nullopt;
}

void TMDIChild::CopyAsPicture(PictureArea area) {
    const std::optional<CellRegion> region = PictureRegion(area);
    if (!region) return;
    const bool previous = monochrome;
    // The clipboard has its own colour setting, which applies only while the picture is drawn; the
    // previous value is put back so that other drawing is not affected.
    monochrome = workbenchSettings.blackWhiteClipboard;
    const QImage picture = SchemaPicture(*schema_, *region);
    monochrome = previous;
    QGuiApplication::clipboard()->setImage(picture);
}

void TMDIChild::Print() {
    EditorPrintSource source(*this);
    PrintOffer offer;
    // The offer keeps just a pointer. The source may live on the stack because exec() does not
    // return until the dialog is closed.
    offer.source = &source;
    offer.title = caption().left(64);
    offer.allowSelection = grid_->HasMultiCellSelection();
    TForm5 dialog(offer, this);
    dialog.exec();
}

void TMDIChild::AddResultWindow(QWidget* window) { resultWindows_.emplace_back(window); }

// Entries whose window has gone read as null and stay in the list, so the count goes by live
// pointers and not by the size: three entries, one of them null, give 2.
int TMDIChild::openResultWindows() const {
    int open = 0;
    for (const auto& window : resultWindows_) open += window != nullptr;
    return open;
}

void TMDIChild::CloseResultWindows() {
    // Deleted at once, not later: a window's own teardown stops the run it holds while the schema lives.
    for (auto& window : resultWindows_) delete window.data();
    resultWindows_.clear();
}

// The gate before an edit: true means that no result window is open any longer and the schema may
// be changed. Call it before recording or altering anything, since a refusal must leave the schema
// and the history untouched.
bool TMDIChild::ConfirmChange() {
    if (openResultWindows() == 0) return true;
    if (!CurrentUserInterface().AskYesNo("Закрыть окна результатов анализа?")) return false;
    CloseResultWindows();
    return true;
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    // Saving may fail or be called off, which leaves the flag set, so the question comes again
    // until the save succeeds or the user picks another answer. "No" leaves the loop with the flag
    // still set, and the changes are given up.
    while (schema_->modified) {
        const QString question = QStringLiteral("Проект %1 не сохранен! Сохранить?").arg(caption());
        const Answer answer = CurrentPrompts().AskYesNoCancel(this, question);
        if (answer == Answer::Cancel) {
            event->ignore();
            return;
        }
        if (answer == Answer::No) break;
        if (saveHandler) saveHandler(*this);
    }
    // Done only once closing is certain; after a cancel the window stays open with its results.
    CloseResultWindows();
    event->accept();
}

}  // namespace mivo
