#pragma once

#include <cstdint>

class LiveRules;

// A fingerprint of everything a game's future depends on: the counts, the spawn timer, every
// ramp's switch and every corner's position, bit for bit. Two games that agree on it almost
// surely agree on everything. The short one is kept for every frame of a replay.
std::uint64_t rulesStateHash(const LiveRules& rules);
std::uint32_t rulesFrameHash(const LiveRules& rules);
