// The program's cursors drawn from the platform's own shapes.
#include "widgets/cursors.h"

namespace mivo {

// Maps the program's cursor names onto Qt's standard shapes, so no cursor images are needed. Some
// names share a shape: Pen and Locator both give the cross, LeftArrow and RightArrow both the
// horizontal resize arrow.
QCursor ProgramCursor(CursorName name) {
    switch (name) {
    case CursorName::Pen: return QCursor(Qt::CrossCursor);
    case CursorName::Move: return QCursor(Qt::SizeAllCursor);
    case CursorName::Finger: return QCursor(Qt::PointingHandCursor);
    case CursorName::Knife: return QCursor(Qt::ForbiddenCursor);
    case CursorName::HandUnpress: return QCursor(Qt::OpenHandCursor);
    case CursorName::HandPress: return QCursor(Qt::ClosedHandCursor);
    case CursorName::UpArrow: return QCursor(Qt::UpArrowCursor);
    case CursorName::RightArrow: return QCursor(Qt::SizeHorCursor);
    case CursorName::DownArrow: return QCursor(Qt::SizeVerCursor);
    case CursorName::LeftArrow: return QCursor(Qt::SizeHorCursor);
    case CursorName::Locator: return QCursor(Qt::CrossCursor);
    }
    // Reached by a value outside the enumeration, such as 0, since the names start at 1.
    return QCursor(Qt::ArrowCursor);
}

}  // namespace mivo
