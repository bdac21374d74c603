#pragma once

#include <ctime>
#include <string>

#include "core/replay_data.h"

// The header of a game about to be recorded: this game's version, the mode and speed played,
// the mail's seed, the date now and the player's login name (when it fits in a replay).
ReplayHeader newReplayHeader(const std::string& gameVersion, unsigned seed);

// A moment as a replay's date: 2027-01-04T06:30:00Z.
std::string replayDate(std::time_t moment);
