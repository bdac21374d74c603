// The three sorting bins: back walls (behind the mail) and fronts (over it).
#pragma once

#include "tools/pictures/drawing.h"
#include "tools/pictures/text.h"

namespace pictures {

// Heights of a bin in a y-up frame where the bin spans x -100..100 and the top of the
// front rim is at y = 6; the playing field's bins use this frame moved to y = -226.
namespace bin {
constexpr float kHalfWidth = 100.0f;
constexpr float kPostWidth = 8.0f;
constexpr float kPostTop = 26.0f;
constexpr float kBackTop = 21.0f;
constexpr float kRimTop = 6.0f;
constexpr float kRimBottom = -3.0f;
constexpr float kIconTop = 7.0f;
constexpr float kIconBottom = -29.0f;
constexpr float kPlateTop = -32.0f;
constexpr float kPlateBottom = -71.0f;
}  // namespace bin

// Front colour of the bin for letter kind 0, 1 or 2.
Color binColor(int kind);

// The inside of the bin, seen above its front: drawn behind the mail.
void drawBinBack(const Drawing& d, int kind, float bottom);
// The patterned front, posts, rim, the letter badge and the light label plate; `bottom` is
// where the front ends.
void drawBinFront(const Drawing& d, const Fonts& fonts, int kind, float bottom,
                  bool withPlate = true);

}  // namespace pictures
