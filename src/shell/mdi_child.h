// The schema editor window: one schema on its grid, the edits the user makes on it, and its menus.
#pragma once

#include "model/cell_buffer.h"
#include "model/project_file.h"
#include "model/undo_history.h"
#include "shell/logic/connection_line.h"
#include "widgets/printable_window.h"
#include "widgets/result_host.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;

namespace mivo {

class Schema;
class SchemaGrid;

enum class PictureArea { Visible, All, Selection };

class TMDIChild : public QWidget, public ResultHost, public PrintableWindow {
    Q_OBJECT
public:
    explicit TMDIChild(const QString& caption, QWidget* parent = nullptr);
    ~TMDIChild() override;

    Schema& schema() override { return *schema_; }
    const Schema& schema() const { return *schema_; }
    SchemaGrid* grid() const { return grid_; }
    QString caption() const { return windowTitle(); }
    void SetCaption(const QString& caption);

    // Reads a project into the schema, which stays unchanged when it could not be read; the page length
    // read is left to the caller.
    ProjectReadResult LoadProject(const QString& path);
    // Takes the cells, view points and step of `source` in place of the window's own.
    void AdoptSchema(Schema& source);

    // The edits, each asking first about open result windows.
    void PlaceOrDelete(CellPosition cell);
    void OpenProperties(CellPosition cell, QPoint globalPos, bool onSelection);
    void DrawConnection(CellPosition start, CellPosition end);
    // Marks point `index` on a connection cell, or removes the mark the cell carries.
    void MarkViewPoint(CellPosition cell, int index);
    void UnmarkViewPoint(CellPosition cell);
    void InsertComment(CellPosition cell);
    void CopySelection();
    void CutSelection();
    void DeleteSelection();
    void PasteAtCurrent();
    void SelectAll();
    // Moves `region` of this schema to `target` of the grid it was dropped on; a drop nowhere or one
    // that does not fit leaves everything in place.
    void MoveRegion(const CellRegion& region, SchemaGrid* grid, CellPosition target);
    void CopyAsPicture(PictureArea area);
    // The cells a picture of `area` shows; nothing for "Все" on an empty schema.
    std::optional<CellRegion> PictureRegion(PictureArea area) const;
    // "Печать...": the visible part, all cells or the selection through the shared print dialog.
    void Print() override;
    // Undo and redo of the window's edits; they ask about result windows like any change.
    void Undo();
    void Redo();
    const UndoHistory& history() const { return history_; }

    // The menu of a multi-cell selection, or of an empty cell or macro terminal at `cell`.
    QMenu* BuildContextMenu(CellPosition cell, bool onSelection);
    // "Точка A" ... "Точка L" for a connection cell, the letters already marked disabled.
    QMenu* BuildViewPointMenu(CellPosition cell);

    // Result windows that run this schema's compiled state; closed before any change or with the editor.
    void AddResultWindow(QWidget* window) override;
    QWidget* hostWidget() override { return this; }
    int openResultWindows() const;
    // Before a change: when result windows are open, asks whether to close them; false cancels the change.
    bool ConfirmChange();

    // Saves the window as the main window's save command does; set by the main window.
    std::function<bool(TMDIChild&)> saveHandler;

signals:
    // The selection, the region buffer or the schema changed: the main window refreshes its commands.
    void commandsChanged();
    void statusText(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Changed();
    void CloseResultWindows();
    void EditComment(CellPosition cell);
    void EditBlockProperties(CellPosition cell);
    // The macro dialog, the parameter control dialog, the user block's and the modulators' setup dialogs.
    void EditSpecialBlock(CellPosition cell, EditorKind kind);
    // The graph editor on a user nonlinearity's or a function generator's table, modally.
    void EditPointTable(CellPosition cell, EditorKind kind);
    void Record(std::unique_ptr<EditOperation> operation);

    std::unique_ptr<Schema> schema_;
    SchemaGrid* grid_;
    std::vector<QPointer<QWidget>> resultWindows_;
    UndoHistory history_;
};

// The editor that holds `grid`, if any.
TMDIChild* EditorOf(SchemaGrid* grid);

}  // namespace mivo
