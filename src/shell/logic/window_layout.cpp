// The fitted size and the cascade of the windows inside the frame.
#include "shell/logic/window_layout.h"

#include <algorithm>

namespace mivo {
namespace {

// Computes window rectangles by integer arithmetic without touching any window; the cascade takes
// its size from the fitted window.
constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 360;

}  // namespace

WindowRect FittedWindow(int x, int y, int areaWidth, int areaHeight) {
    WindowRect r;
    r.width = std::max(kMinimumWidth, areaWidth * 4 / 5);
    r.height = std::max(kMinimumHeight, areaHeight * 4 / 5);
    // In an area smaller than the window the upper bound becomes 0, not negative, since std::clamp
    // needs its bounds in order.
    r.x = std::clamp(x, 0, std::max(0, areaWidth - r.width));
    r.y = std::clamp(y, 0, std::max(0, areaHeight - r.height));
    return r;
}

std::vector<WindowRect> CascadedWindows(int count, int areaWidth, int areaHeight, int step) {
    const WindowRect size = FittedWindow(0, 0, areaWidth, areaHeight);
    const int room = std::min(areaWidth - size.width, areaHeight - size.height);
    // An area of 1000 × 800 gives windows of 800 × 640 and a room of min(200, 160) = 160; a step
    // of 24 makes 160 / 24 + 1 = 7 places, so the eighth window is back in the corner.
    const int places = step > 0 ? std::max(1, room / step + 1) : 1;
    std::vector<WindowRect> windows;
    for (int i = 0; i < count; ++i) {
        WindowRect r = size;
        r.x = r.y = (i % places) * step;
        windows.push_back(r);
    }
    return windows;
}

}  // namespace mivo
