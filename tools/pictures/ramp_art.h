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

// The light drawn under the ramp that the pointer is on: a band as wide as the reach of a click,
// kRampReach either side of the diagonal, bright enough to show on a lit ramp and a faint one.
void drawRampGlow(const Drawing& d, bool descending);

// How far from the diagonal a click still takes the ramp: the game's 15 units, with the
// picture's 128 pixels spread over 77 units.
constexpr float kRampReach = 15.0f * kRampSize / 77.0f;

}  // namespace pictures
