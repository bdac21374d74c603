#include "shell/first_window_size.h"

#include <algorithm>

WindowSize firstWindowSize(int areaWidth, int areaHeight) {
    if (areaWidth <= 0 || areaHeight <= 0) {
        return {};
    }
    if (areaWidth < 800 || areaHeight < 600) {
        const int step = std::min(areaWidth / 4, areaHeight / 3);
        return step > 0 ? WindowSize{step * 4, step * 3} : WindowSize{};
    }
    // A tenth of the frame is 80 by 60; 80 % of the area holds width / 100 of them across and
    // height / 75 of them down.
    const int tenths = std::max(10, std::min(areaWidth / 100, areaHeight / 75));
    return {tenths * 80, tenths * 60};
}
