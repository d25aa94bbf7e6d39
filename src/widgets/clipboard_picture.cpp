// Picture copies to the clipboard.
#include "widgets/clipboard_picture.h"

#include "model/canvas.h"
#include "widgets/logic/settings.h"

#include <QApplication>
#include <QClipboard>

namespace mivo {

// Holds the global `monochrome` flag at the user's option only while `draw` runs, then clears it
// so screen painting keeps its colours.
void CopyPictureToClipboard(const std::function<QImage()>& draw) {
    monochrome = workbenchSettings.blackWhiteClipboard;
    const QImage picture = draw();
    monochrome = false;
    QApplication::clipboard()->setImage(picture);
}

}  // namespace mivo
