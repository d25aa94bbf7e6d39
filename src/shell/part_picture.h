// Pictures of single parts: palette buttons, the properties dialog, copies of cells to the clipboard.
#pragma once

#include "model/part.h"

#include <QImage>

namespace mivo {

// A white square image of `size` pixels with the part drawn by its own Draw into `partRect`.
QImage PartPicture(const Part& part, int size, const Rect& partRect);

// The picture of a new part of `type` for a palette button: 41 pixels, the part in a 38-pixel square.
QImage PaletteIcon(TypeCode type);

}  // namespace mivo
