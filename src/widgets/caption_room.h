// How wide a window must be for the window manager to show its whole caption.
#pragma once

class QWidget;

namespace mivo {

// The width of the window's title in a bold caption font, with room for the window manager's icon and
// buttons; a dialog of fixed size no narrower than this shows its caption uncut.
int CaptionRoom(const QWidget& window);

}  // namespace mivo
