// The room a caption needs, measured in the window's own font made bold, as most window managers draw it.
#include "widgets/caption_room.h"

#include <QFontMetrics>
#include <QWidget>

namespace mivo {
namespace {

// The icon at the left and three buttons at the right of a typical caption.
constexpr int kFrameControls = 140;

}  // namespace

int CaptionRoom(const QWidget& window) {
    QFont font = window.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kFrameControls;
}

}  // namespace mivo
