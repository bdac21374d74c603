// The frame of the full-screen pictures: the game stretches them over a quad of 800 by 800
// logical units centred on the origin, of which the window shows y from -300 to 300.
#pragma once

#include "tools/pictures/canvas.h"
#include "tools/pictures/drawing.h"

namespace pictures {

constexpr int kScreenPixels = 1024;
constexpr float kScreenHalf = 400.0f;
constexpr float kVisibleHalfHeight = 300.0f;

// A square canvas of kScreenPixels and the drawing through logical units (x right, y up,
// origin at the centre) onto it.
struct Screen {
    explicit Screen(Color background);
    // `logical` points at `canvas`, so a Screen stays where it was made.
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Canvas canvas;
    Drawing logical;
};

}  // namespace pictures
