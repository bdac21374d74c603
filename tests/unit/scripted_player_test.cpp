// The scripted players and the balance games play the game's own rules: what they do shows in
// the rules' counts, and they leave the mail's random sequence to the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "modes/live_rules.h"
#include "physics_test_support.h"
#include "tools/balance/balance_games.h"
#include "tools/balance/route_book.h"
#include "tools/balance/scripted_player.h"

namespace {

// Checks the route book, the scripted players and the balance games against LiveRules, mostly by
// stepping the rules in frames of a sixtieth of a second and reading their counts. Routes are
// tried with one lone piece, and players are compared by what they sort over the same seeds. The
// game's random sequence is seeded with srand while a player is given its seed separately, which
// lets the mail of two runs be compared piece by piece.
TEST(RouteBookTest, EveryRouteSortsALonePieceFromItsColumnIntoItsBinUnderTheRules) {
    const RouteBook book;
    for (int column = 0; column < 3; ++column) {
        for (int kind = 0; kind < 3; ++kind) {
            const Route* route = book.route(column, kind);
            ASSERT_NE(route, nullptr) << "column " << column << " kind " << kind;
            // A piece already above its own bin needs no ramp switched on; every other pairing
            // needs at least one.
            EXPECT_EQ(route->rampsOn.empty(), column == kind);

            LiveRules rules;
            rules.startGame(0);
            rules.nextSpawnTime = 1.0e9f;  // only the piece of the test
            for (const std::size_t ramp : route->rampsOn) {
                rules.switchRamp(ramp);
            }
            // The kind is overwritten after the spawn, so all nine pairings of column and kind can
            // be set up without relying on chance.
            rules.boxes.push_back(physics_test::spawnBox(column, &rules.ramps));
            rules.boxes.back()->kind = kind;
            // 60 * 15 is 900 frames, or 15 seconds of play. A piece that gets stuck ends the loop
            // with nothing sorted and fails the count below.
            for (int frame = 0; frame < 60 * 15 && !rules.boxes.empty(); ++frame) {
                rules.step(1.0f / 60.0f, 0);
            }
            EXPECT_EQ(rules.sortedCount, 1) << "column " << column << " kind " << kind;
            EXPECT_EQ(rules.lives, 10) << "column " << column << " kind " << kind;
        }
    }
    // Columns and kinds run from 0 to 2; one past the end and one below the start must both give
    // null, not a route.
    EXPECT_EQ(book.route(3, 0), nullptr);
    EXPECT_EQ(book.route(0, -1), nullptr);
}

TEST(BalanceGamesTest, ABetterPlayerSortsMoreOnTheSameSeedsAndEachGameRepeats) {
    const RouteBook book;
    // Sums the games of three seeds, so that one lucky seed does not decide which player is
    // better.
    struct Played {
        PlayerStyle style;
        int sorted = 0;
    };
    // The order matters: the comparisons below take index 0 as the strong player, 1 as the average
    // one and 2 as the idle one.
    Played players[] = {{strongPlayer()}, {averagePlayer()}, {idlePlayer()}};
    for (Played& p : players) {
        for (const unsigned seed : {1u, 2u, 3u}) {
            const GameResult game = playBalanceGame(GameMode::kRush, p.style, book, seed, 150.0);
            const GameResult again = playBalanceGame(GameMode::kRush, p.style, book, seed, 150.0);
            EXPECT_EQ(again.seconds, game.seconds) << p.style.name << " seed " << seed;
            EXPECT_EQ(again.sortedCount, game.sortedCount) << p.style.name << " seed " << seed;
            p.sorted += game.sortedCount;
        }
    }
    EXPECT_GT(players[0].sorted, players[1].sorted);
    EXPECT_GT(players[1].sorted, players[2].sorted);
    // Left alone, about a third of the mail falls into its own bin.
    EXPECT_GT(players[2].sorted, 0);
}

TEST(BalanceGamesTest, AGameIsCutAtTheCapWithTheCountReachedThere) {
    const RouteBook book;
    const GameResult cut = playBalanceGame(GameMode::kClassic, strongPlayer(), book, 4, 60.0);
    EXPECT_TRUE(cut.reachedCap);
    // The tolerance is a little more than one frame of 1/60 s, about 0.0167.
    EXPECT_NEAR(cut.seconds, 60.0, 0.02);
    EXPECT_GT(cut.sortedCount, 10);
    // The cap is an hour, but a player who does nothing must lose long before it, within ten
    // minutes.
    const GameResult lost = playBalanceGame(GameMode::kClassic, idlePlayer(), book, 4, 3600.0);
    EXPECT_FALSE(lost.reachedCap);
    EXPECT_LT(lost.seconds, 600.0);
}

// The column and kind of each piece as it appears, with a player at the ramps.
std::vector<std::pair<float, int>> mailSeen(const PlayerStyle& style, unsigned seed) {
    const RouteBook book;
    // Seeded before startGame, so that whatever the game draws from the start on is the same for
    // each style.
    std::srand(seed);
    LiveRules rules;
    rules.startGame(0, GameMode::kRush);
    ScriptedPlayer player(style, book, seed);
    std::vector<std::pair<float, int>> mail;
    double elapsed = 0.0;
    while (!rules.isOver() && elapsed < 300.0) {
        elapsed += 1.0 / 60.0;
        rules.step(1.0f / 60.0f, static_cast<int>(elapsed));
        // The player acts after each step, on the state that step left. Only the newest piece is
        // looked at below, so a frame adds at most one entry.
        player.play(rules, elapsed);
        // A piece is at its spawn height only in the frame it appears.
        if (!rules.boxes.empty() && rules.boxes.back()->position.y == 300.0f) {
            mail.emplace_back(rules.boxes.back()->position.x, rules.boxes.back()->kind);
        }
    }
    return mail;
}

TEST(ScriptedPlayerTest, ClicksButLeavesTheMailsRandomSequenceToTheGame) {
    const std::vector<std::pair<float, int>> alone = mailSeen(idlePlayer(), 5);
    for (const PlayerStyle& style : {strongPlayer(), averagePlayer()}) {
        const std::vector<std::pair<float, int>> played = mailSeen(style, 5);
        // Checked before the prefix is copied, since played must hold at least as many pieces as
        // alone for the end iterator to be valid. The idle game ends sooner, so only its length
        // can be compared.
        ASSERT_GT(played.size(), alone.size()) << style.name;
        ASSERT_GE(alone.size(), 10u);
        const std::vector<std::pair<float, int>> start(
            played.begin(), played.begin() + static_cast<std::ptrdiff_t>(alone.size()));
        EXPECT_EQ(start, alone) << style.name;
    }
}

TEST(ScriptedPlayerTest, KeepsToItsClickRate) {
    const RouteBook book;
    for (const PlayerStyle& style : {strongPlayer(), averagePlayer()}) {
        std::srand(6);
        LiveRules rules;
        rules.startGame(0, GameMode::kRush);
        rules.lives = 1000;  // crowded enough to want more clicks than it may make
        ScriptedPlayer player(style, book, 6);
        double elapsed = 0.0;
        int busiestSecond = 0;
        int clicksBefore = 0;
        for (int second = 0; second < 400; ++second) {
            for (int frame = 0; frame < 60; ++frame) {
                elapsed += 1.0 / 60.0;
                rules.step(1.0f / 60.0f, static_cast<int>(elapsed));
                player.play(rules, elapsed);
            }
            // clicks() is a running total, so the difference from the last reading is the count
            // for this second alone.
            busiestSecond = std::max(busiestSecond, player.clicks() - clicksBefore);
            clicksBefore = player.clicks();
        }
        // The cast drops the fraction: a rate of 2.5 gives 2, so the busiest second must hold 1 to
        // 3 clicks. The lower bound shows that the player really uses its rate.
        EXPECT_LE(busiestSecond, static_cast<int>(style.switchesPerSecond) + 1) << style.name;
        EXPECT_GE(busiestSecond, static_cast<int>(style.switchesPerSecond) - 1) << style.name;
    }
}

TEST(SpreadTest, GivesTheNearestRankPercentiles) {
    struct SpreadCase {
        std::vector<double> values;
        double p10;
        double median;
        double p90;
    };
    // The rank is the share of the count, rounded up. With four values sorted as 1, 5, 5, 5 the
    // ranks are 1, 2 and 4, giving 1, 5 and 5. The input may be unsorted, and an empty one gives
    // zeros.
    const SpreadCase cases[] = {
        {{}, 0.0, 0.0, 0.0},
        {{7.0}, 7.0, 7.0, 7.0},
        {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 1.0, 5.0, 9.0},
        {{3, 1, 2}, 1.0, 2.0, 3.0},
        {{5, 5, 1, 5}, 1.0, 5.0, 5.0},
    };
    for (const SpreadCase& c : cases) {
        const Spread s = spreadOf(c.values);
        EXPECT_EQ(s.p10, c.p10) << ::testing::PrintToString(c.values);
        EXPECT_EQ(s.median, c.median) << ::testing::PrintToString(c.values);
        EXPECT_EQ(s.p90, c.p90) << ::testing::PrintToString(c.values);
    }
}

}  // namespace
