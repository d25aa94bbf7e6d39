// The pictures of the tool bar's buttons, drawn here so that they look the same on every desktop.
#pragma once

#include <QIcon>

namespace mivo {

enum class ToolPicture {
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    Delete,
    Transient,
    PhasePortrait,
    Lafc,
    Hodograph,
    TransferFunction,
    PopovLine
};

QIcon ToolIcon(ToolPicture picture);

}  // namespace mivo
