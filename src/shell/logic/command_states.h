// Which commands of the main window are enabled, and the captions of undo and redo.
#pragma once

#include <optional>
#include <string>

namespace mivo {

struct WorkbenchState {
    bool editorActive = false;
    bool bufferHasData = false;       // the region buffer holds a copied rectangle
    bool multiCellSelection = false;  // the active editor's selection spans more than one cell
    int childWindows = 0;
    // The names of the operations undo and redo would act on in the active editor, when there are any.
    std::optional<std::string> undoName;
    std::optional<std::string> redoName;
    // Whether the active editor keeps an undo history at all.
    bool hasHistory = false;
};

struct CommandStates {
    bool save = false;      // save, save as and the save button
    bool analyses = false;  // the calculation menu and its tool buttons, select all, the synthesis items
    bool paste = false;     // paste and its button; also "Очистить карман"
    bool cutCopyDelete = false;
    bool windowArrangement = false;
    bool undo = false;
    bool redo = false;
    std::string undoCaption;
    std::string redoCaption;
};

CommandStates ComputeCommandStates(const WorkbenchState& state);

}  // namespace mivo
