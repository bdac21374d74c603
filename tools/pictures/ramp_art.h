// Ramp pictures: a bar along the diagonal of a square, lit when the ramp is on and a faint
// dashed outline when it is off.
#pragma once

#include "tools/pictures/drawing.h"

namespace pictures {

// Local frame of a ramp: a 128 by 128 square, y downwards.
constexpr float kRampSize = 128.0f;

// `descending`: from the top-left corner to the bottom-right one; otherwise from the
// bottom-left corner to the top-right one.
void drawRamp(const Drawing& d, bool descending, bool on);

}  // namespace pictures
