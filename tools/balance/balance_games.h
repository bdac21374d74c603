#pragma once

#include <vector>

#include "modes/game_mode.h"
#include "tools/balance/scripted_player.h"

// One game of the real rules and physics played by a scripted player, at 60 frames a second
// of game time and as fast as the machine goes: no window, no sound, no waiting.
struct GameResult {
    double seconds = 0.0;  // game time played, up to the cap
    int sortedCount = 0;
    int clicks = 0;           // ramp switches the player made
    bool reachedCap = false;  // still alive when the cap was reached
};

constexpr float kBalanceFrameSeconds = 1.0f / 60.0f;

// Seeds std::rand with seed, as the game does with --seed, and plays until the game is over
// or capSeconds of game time have passed.
GameResult playBalanceGame(GameMode mode, const PlayerStyle& style, const RouteBook& book,
                           unsigned seed, double capSeconds);

// The 10th, 50th and 90th percentiles of a set of values (nearest rank).
struct Spread {
    double p10 = 0.0;
    double median = 0.0;
    double p90 = 0.0;
};
Spread spreadOf(std::vector<double> values);
