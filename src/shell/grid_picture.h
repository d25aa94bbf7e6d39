// Pictures of areas of a schema for the clipboard: every occupied cell drawn on its own white square.
#pragma once

#include "model/cell_buffer.h"

#include <QImage>
#include <optional>

namespace mivo {

class Schema;

// Pictures are at most this many pixels wide and high; larger areas get smaller cells.
inline constexpr int kMaxPicturePixels = 4096;

// The smallest rectangle holding every occupied cell; nothing for an empty schema.
std::optional<CellRegion> OccupiedCells(const Schema& schema);

// The area at 41 pixels per cell (fewer when that would exceed the bound), in black and white when
// `monochrome` is on at the time.
QImage SchemaPicture(const Schema& schema, const CellRegion& area);

}  // namespace mivo
