// Where the windows inside the main window's frame go: the room a new one gets, and the cascade.
#pragma once

#include <vector>

namespace mivo {

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};

// Four fifths of the area (at least 480 × 360), so that a schema or a plot has room, moved from
// (x, y) only as far as needed to lie wholly inside the area where it fits.
WindowRect FittedWindow(int x, int y, int areaWidth, int areaHeight);

// `count` windows of the fitted size, each `step` pixels (a caption's height) right of and below the
// one before, starting again at the top left corner when the next would leave the area.
std::vector<WindowRect> CascadedWindows(int count, int areaWidth, int areaHeight, int step);

}  // namespace mivo
