/*
 * Reduces a stick's position or four buttons to at most one way, keeping no state: the caller
 * remembers whether the stick pointed.
 */
#include "shell/pad_direction.h"

#include <cmath>
#include <cstdlib>

namespace PadDirection {

std::optional<Action> ofStick(int x, int y, bool wasPointing) {
    const float share = std::hypot(static_cast<float>(x), static_cast<float>(y)) / kAxisFull;
    // A lean of 13107 is a share of 0.4: enough to go on pointing, too little to start.
    if (share < (wasPointing ? kReleaseShare : kPressShare)) {
        return std::nullopt;
    }
    if (std::abs(x) > std::abs(y)) {
        return x > 0 ? Action::kRight : Action::kLeft;
    }
    return y > 0 ? Action::kDown : Action::kUp;
}

std::optional<Action> ofDpad(bool up, bool down, bool left, bool right) {
    if (up != down) {
        return up ? Action::kUp : Action::kDown;
    }
    if (left != right) {
        return left ? Action::kLeft : Action::kRight;
    }
    return std::nullopt;
}

}  // namespace PadDirection
