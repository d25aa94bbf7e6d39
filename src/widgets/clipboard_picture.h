// "Копировать как картинку" of every plot window: the picture drawn in black and white when the main
// window's option says so, then put on the clipboard.
#pragma once

#include <QImage>

#include <functional>

namespace mivo {

void CopyPictureToClipboard(const std::function<QImage()>& draw);

}  // namespace mivo
