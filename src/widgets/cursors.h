// The mouse cursors of the editor and the views, by the names the program gives them.
#pragma once

#include <QCursor>

namespace mivo {

enum class CursorName {
    Pen = 1,
    Move,
    Finger,
    Knife,
    HandUnpress,
    HandPress,
    UpArrow,
    RightArrow,
    DownArrow,
    LeftArrow,
    Locator
};

QCursor ProgramCursor(CursorName name);

}  // namespace mivo
