#pragma once

#include <cstdint>
#include <vector>

#include "core/input_action.h"

// Where the shell reads the player's pads. SdlPadReader is the real one; a test puts another
// in its place to hand the shell Actions without a pad or SDL.
class PadInput {
public:
    PadInput() = default;
    PadInput(const PadInput&) = delete;
    PadInput& operator=(const PadInput&) = delete;
    virtual ~PadInput() = default;

    // What the pads asked for since the last reading, in order; now is a monotonic time in
    // nanoseconds. While not listening, pads plugged in or out are still found and dropped,
    // but nothing is asked, and what is held then counts only once it has been let go.
    virtual std::vector<Action> read(int64_t now, bool listening) = 0;
};
