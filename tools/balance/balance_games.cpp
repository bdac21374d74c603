/*
 * Plays one scripted game in fixed time steps and boils lists of results down to percentiles.
 * std::rand and the player take the same seed before the first step, and in each step the rules
 * move on before the player acts.
 */
#include "tools/balance/balance_games.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

GameResult playBalanceGame(GameMode mode, const PlayerStyle& style, const RouteBook& book,
                           unsigned seed, double capSeconds) {
    std::srand(seed);
    LiveRules rules;
    rules.startGame(0, mode);
    ScriptedPlayer player(style, book, seed);

    GameResult result;
    double elapsed = 0.0;
    while (!rules.isOver() && elapsed < capSeconds) {
        elapsed += static_cast<double>(kBalanceFrameSeconds);
        rules.step(kBalanceFrameSeconds, static_cast<int>(elapsed));
        player.play(rules, elapsed);
    }
    result.seconds = elapsed;
    result.sortedCount = rules.sortedCount;
    result.clicks = player.clicks();
    result.reachedCap = !rules.isOver();
    rules.endGame();
    return result;
}

Spread spreadOf(std::vector<double> values) {
    Spread spread;
    if (values.empty()) {
        return spread;
    }
    std::sort(values.begin(), values.end());
    const auto rank = [&values](double share) {
        const auto n = static_cast<double>(values.size());
        // Nearest rank counts from 1, hence the - 1: for 200 values a share of 0.1 gives ceil(20)
        // - 1 = 19, the twentieth smallest.
        const auto index = static_cast<std::size_t>(std::max(0.0, std::ceil(share * n) - 1.0));
        return values[std::min(index, values.size() - 1)];
    };
    spread.p10 = rank(0.1);
    spread.median = rank(0.5);
    spread.p90 = rank(0.9);
    return spread;
}
