// What Rush changes in the live game's rules, beside Classic played the same way: the pace of
// the mail once Classic's has levelled off, and how often a life comes back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "modes/game_mode.h"
#include "modes/live_rules.h"
#include "physics_test_support.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game time of every spawn in the first seconds of a game, the whole seconds counted as
// the frame clock counts them. Each new piece is taken away at once, so none is ever scored
// and the game never ends.
std::vector<double> spawnTimes(LiveRules& rules, GameMode mode, double seconds) {
    std::srand(1);
    rules.startGame(0, mode);
    std::vector<double> times;
    double elapsed = 0.0;
    while (elapsed < seconds) {
        elapsed += static_cast<double>(kFrame);
        rules.step(kFrame, static_cast<int>(elapsed));
        if (!rules.boxes.empty()) {
            times.push_back(elapsed);
            rules.boxes.clear();
            rules.stillMail.clear();
        }
    }
    return times;
}

std::vector<double> gapsOf(const std::vector<double>& times) {
    std::vector<double> gaps;
    for (std::size_t i = 1; i < times.size(); ++i) {
        gaps.push_back(times[i] - times[i - 1]);
    }
    return gaps;
}

// Classic's pace levels off at the 15th piece: from then on one every 2 whole seconds.
constexpr std::size_t kLevelledOff = 15;

TEST(RushRulesTest, RushKeepsClassicsPaceUntilItLevelsOffThenShortensTheGapToItsFloor) {
    LiveRules rules;
    const std::vector<double> classic = spawnTimes(rules, GameMode::kClassic, 600.0);
    const std::vector<double> rush = spawnTimes(rules, GameMode::kRush, 600.0);
    ASSERT_GT(classic.size(), kLevelledOff + 10);
    ASSERT_GT(rush.size(), classic.size());

    // The same pieces at the same frames, up to the one at which Classic levels off.
    for (std::size_t i = 0; i < kLevelledOff; ++i) {
        EXPECT_EQ(rush[i], classic[i]) << "spawn " << i + 1;
    }
    const std::vector<double> classicGaps = gapsOf(classic);
    const std::vector<double> rushGaps = gapsOf(rush);
    const double frame = static_cast<double>(kFrame);

    struct GapCase {
        GameMode mode;
        std::size_t spawn;  // the gap before this spawn (1 is the first piece)
        double gap;         // seconds, to within a frame
    };
    const GapCase cases[] = {
        {GameMode::kClassic, kLevelledOff + 1, 2.0},
        {GameMode::kClassic, kLevelledOff + 50, 2.0},
        {GameMode::kClassic, classic.size(), 2.0},
        // Rush: the first gap after levelling off is Classic's 2 s, each next one 0.01 s less...
        {GameMode::kRush, kLevelledOff + 1, 2.0},
        {GameMode::kRush, kLevelledOff + 2, 1.99},
        {GameMode::kRush, kLevelledOff + 51, 1.5},
        {GameMode::kRush, kLevelledOff + 101, 1.0},
        // ... down to 0.8 s after 120 pieces, where it stays.
        {GameMode::kRush, kLevelledOff + 121, 0.8},
        {GameMode::kRush, kLevelledOff + 200, 0.8},
        {GameMode::kRush, rush.size(), 0.8},
    };
    for (const GapCase& c : cases) {
        const std::vector<double>& gaps = c.mode == GameMode::kRush ? rushGaps : classicGaps;
        ASSERT_LE(c.spawn - 1, gaps.size());
        EXPECT_NEAR(gaps[c.spawn - 2], c.gap, frame * 1.01)
            << gameModeName(c.mode) << " spawn " << c.spawn;
    }
    // The gap never grows again, and never goes below the floor.
    for (std::size_t i = kLevelledOff + 1; i < rushGaps.size(); ++i) {
        EXPECT_LE(rushGaps[i], rushGaps[i - 1] + frame * 1.01) << "gap " << i;
        EXPECT_GE(rushGaps[i], 0.8 - frame * 1.01) << "gap " << i;
    }
}

TEST(RushRulesTest, ANewGameStartsAtClassicsPaceWhateverTheGameBeforeReached) {
    LiveRules rules;
    const std::vector<double> fresh = spawnTimes(rules, GameMode::kRush, 120.0);
    spawnTimes(rules, GameMode::kRush, 600.0);
    EXPECT_EQ(spawnTimes(rules, GameMode::kRush, 120.0), fresh);
    // And a Classic game after a Rush one is Classic again.
    LiveRules other;
    EXPECT_EQ(spawnTimes(rules, GameMode::kClassic, 120.0),
              spawnTimes(other, GameMode::kClassic, 120.0));
    EXPECT_EQ(rules.mode(), GameMode::kClassic);
}

// Sorts pieces one at a time into their bin and gives the sorted counts at which a life came
// back.
std::vector<int> lifeGivingCounts(GameMode mode, int pieces) {
    std::srand(1);
    LiveRules rules;
    rules.startGame(0, mode);
    std::vector<int> counts;
    for (int i = 0; i < pieces; ++i) {
        rules.boxes.push_back(physics_test::spawnBox(0, &rules.ramps));
        Box& box = *rules.boxes.back();
        box.kind = 0;
        physics_test::placeBox(box, Point3{-200.0f, -260.0f, 0.0f});
        const int livesBefore = rules.lives;
        rules.step(0.0f, 0);
        EXPECT_TRUE(rules.boxes.empty());
        if (rules.lives > livesBefore) {
            counts.push_back(rules.sortedCount);
        }
    }
    EXPECT_EQ(rules.sortedCount, pieces);
    return counts;
}

TEST(RushRulesTest, LivesComeBackEveryFourthSortedPieceInClassicAndEveryFifthInRush) {
    struct LifeCase {
        GameMode mode;
        std::vector<int> counts;
    };
    const LifeCase cases[] = {
        {GameMode::kClassic, {4, 8, 12, 16, 20}},
        {GameMode::kRush, {5, 10, 15, 20}},
    };
    for (const LifeCase& c : cases) {
        EXPECT_EQ(lifeGivingCounts(c.mode, 20), c.counts) << gameModeName(c.mode);
    }
}

TEST(RushRulesTest, ARushGameIsTheSameEveryTimeForTheSameFramesAndSeed) {
    // Frame times that vary as a real machine's do; a ramp switched now and then.
    const auto play = [](unsigned seed) {
        std::srand(seed);
        LiveRules rules;
        rules.startGame(3, GameMode::kRush);
        rules.lives = 1000;  // long enough to reach Rush's own pace
        std::vector<float> trace;
        double elapsed = 3.0;
        for (int frame = 0; frame < 60 * 180; ++frame) {
            const float dt = 0.01f + 0.002f * static_cast<float>(frame % 11);
            elapsed += static_cast<double>(dt);
            rules.step(dt, static_cast<int>(elapsed));
            if (frame % 83 == 0) {
                rules.switchRamp(static_cast<std::size_t>(frame / 83 * 7 % 40));
            }
            trace.push_back(static_cast<float>(rules.boxes.size()));
            for (const auto& box : rules.boxes) {
                trace.push_back(box->position.x);
                trace.push_back(box->position.y);
            }
        }
        trace.push_back(static_cast<float>(rules.sortedCount));
        trace.push_back(static_cast<float>(rules.lives));
        return trace;
    };
    const std::vector<float> first = play(11);
    EXPECT_EQ(play(11), first);
    EXPECT_NE(play(12), first);
}

}  // namespace
