// Pictures of single parts: palette buttons, the properties dialog, copies of cells to the clipboard.
#pragma once

#include "model/part.h"

#include <QIcon>
#include <QImage>

namespace mivo {

// A white square image of `size` pixels with the part drawn by its own Draw into `partRect`; with a
// `pixelRatio` above 1 it holds that many device pixels per pixel, for screens that scale.
QImage PartPicture(const Part& part, int size, const Rect& partRect, qreal pixelRatio = 1.0);

// The picture of a new part of `type` for a palette button: 41 pixels, the part in a 38-pixel square,
// also drawn at twice the resolution so that it stays sharp on a screen that scales by 2.
QIcon PaletteIcon(TypeCode type);

}  // namespace mivo
