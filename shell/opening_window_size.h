#pragma once

#include <optional>

#include "shell/first_window_size.h"

struct Options;

// What GLUT's -geometry option asks for: a size, a place on the screen, both or neither.
struct GeometryRequest {
    std::optional<WindowSize> size;
    bool place = false;
};
GeometryRequest geometryRequest(const Options& options);

// The size the window opens at: the one -geometry names, else the first size for the work
// area of the display GLUT opens (-display, else $DISPLAY).
WindowSize openingWindowSize(const Options& options);
