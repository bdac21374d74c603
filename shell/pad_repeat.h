#pragma once

#include <cstdint>
#include <optional>

#include "core/input_action.h"

// Turns a way held on a pad into moves: one when it is first held, then, while it is held, a
// first repeat after a pause and further ones at a steady pace, as a held key does. A change
// of way is a new first move. Times are nanoseconds on any monotonic clock.
class PadRepeat {
public:
    static constexpr int64_t kFirstRepeatDelay = 400'000'000;
    static constexpr int64_t kRepeatInterval = 120'000'000;

    // What is held now (nothing when nothing is), and the move it makes now, if any. A late
    // reading makes one move, never a burst to catch up.
    std::optional<Action> hold(std::optional<Action> way, int64_t now);

    // Forgets what was held: whatever is held at the next reading counts only once it has been
    // let go, so a stick leant on while the game could not listen moves nothing.
    void forget();

private:
    std::optional<Action> held_;
    int64_t nextMove_ = 0;
    bool waitForRelease_ = false;
};
