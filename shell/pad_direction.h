#pragma once

#include <optional>

#include "core/input_action.h"

// Which way a pad points, from its left stick and its d-pad. The stick must lean well past its
// middle before it counts, and must come most of the way back before it stops counting: worn
// sticks rest off centre, and a reading that wobbles on one line would move twice.
namespace PadDirection {

// SDL's axis range is -32768 to 32767, y growing downwards.
constexpr int kAxisFull = 32767;
// How far the stick must lean to point somewhere, and how far back it must come to stop.
constexpr float kPressShare = 0.5f;
constexpr float kReleaseShare = 0.35f;

// The way the stick points, as kUp, kDown, kLeft or kRight, or nothing in the dead zone.
// wasPointing: whether it pointed somewhere at the last reading. Between two ways the larger
// lean wins; an exact diagonal counts as up or down.
std::optional<Action> ofStick(int x, int y, bool wasPointing);

// The d-pad's way; it wins over the stick. Two opposite buttons at once cancel out.
std::optional<Action> ofDpad(bool up, bool down, bool left, bool right);

}  // namespace PadDirection
