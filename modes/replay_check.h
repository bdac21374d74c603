#pragma once

#include <string>

#include "core/replay_data.h"

// The answer of --check-replay: one line, and whether the replay matched.
struct ReplayCheck {
    bool matches = false;
    std::string line;
};

// Plays the replay at path through the rules alone, as fast as they go: no window, no sound.
// A replay from another format or game version, of a mode this game does not have, or damaged
// in any way, is refused in one line; so is one that goes another way than recorded, with the
// frame where it first differs.
ReplayCheck checkReplayFile(const std::string& path, const std::string& gameVersion);

// The same for a replay in memory; name stands for it in the line.
ReplayCheck checkReplay(const std::string& name, const Replay& replay,
                        const std::string& gameVersion);
