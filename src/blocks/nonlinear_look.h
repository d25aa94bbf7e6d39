// The look the static nonlinearities and relays share: a silver body with grey axes through the centre
// and the characteristic drawn over them.
#pragma once

#include "model/canvas.h"

#include <span>

namespace mivo {

inline constexpr Colour kNavy = Rgb(0, 0, 128);

// The silver body with its outline and the two axes.
void DrawNonlinearBody(const Rect& cell, Canvas& canvas);

// One polyline of a characteristic in navy.
void DrawCharacteristic(Canvas& canvas, std::span<const Point> points);

}  // namespace mivo
