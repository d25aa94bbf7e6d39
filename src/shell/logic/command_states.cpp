// The enabling rules of the main window's commands.
#include "shell/logic/command_states.h"

namespace mivo {

// Derives the command flags and captions from a snapshot of the workbench, without touching any
// window. Without an active editor or a history, undo and redo stay disabled under plain captions.
// Otherwise a present name enables the command and is appended to its caption.
CommandStates ComputeCommandStates(const WorkbenchState& state) {
    CommandStates c;
    c.save = state.editorActive;
    c.analyses = state.editorActive;
    c.paste = state.editorActive && state.bufferHasData;
    c.cutCopyDelete = state.editorActive && state.multiCellSelection;
    c.windowArrangement = state.childWindows > 0;
    if (!state.editorActive || !state.hasHistory) {
        c.undoCaption = "Отменить";
        c.redoCaption = "Повторить";
        return c;
    }
    c.undo = state.undoName.has_value();
    c.redo = state.redoName.has_value();
    c.undoCaption = c.undo ? "Отменить " + *state.undoName : "Нечего отменить";
    c.redoCaption = c.redo ? "Повторить " + *state.redoName : "Нечего повторить";
    return c;
}

}  // namespace mivo
