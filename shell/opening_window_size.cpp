/*
 * Looks for a size in the geometry text first, and asks the display for its work area only when
 * that text gives no usable one.
 */
#include "shell/opening_window_size.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "shell/options.h"
#include "shell/work_area.h"

GeometryRequest geometryRequest(const Options& options) {
    GeometryRequest request;
    const char* const geometry = options.glutValue("-geometry");
    if (geometry == nullptr) {
        return request;
    }
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    const int given = XParseGeometry(geometry, &x, &y, &width, &height);
    // X counts a window's sides in 16 bits; a larger one is no size.
    constexpr unsigned kLargestSide = 32767;
    // A geometry may name only a place: "+10+20" leaves size empty, so the work area decides, yet
    // still reports a place. "800x600" does the reverse.
    if ((given & WidthValue) != 0 && (given & HeightValue) != 0 && width > 0 && height > 0 &&
        width <= kLargestSide && height <= kLargestSide) {
        request.size = WindowSize{static_cast<int>(width), static_cast<int>(height)};
    }
    request.place = (given & XValue) != 0 && (given & YValue) != 0;
    return request;
}

WindowSize openingWindowSize(const Options& options) {
    if (const std::optional<WindowSize> asked = geometryRequest(options).size) {
        return *asked;
    }
    const std::optional<WindowSize> area = readWorkArea(options.glutValue("-display"));
    // Without a readable work area, WindowSize's own defaults stand.
    return area ? firstWindowSize(area->width, area->height) : WindowSize{};
}
