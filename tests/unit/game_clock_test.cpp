// Game time at a lower speed: as if time ran slower, the frame step's limit applied to the
// slowed step, and at full speed the frame clock's own values untouched.
#include "core/game_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "modes/live_rules.h"

namespace {

TEST(GameClockTest, AtFullSpeedHandsOnTheFrameClocksValuesUntouched) {
    GameClock clock;
    clock.start(7, 100);
    EXPECT_TRUE(clock.isFullSpeed());
    EXPECT_EQ(clock.seconds(), 7);
    // Whatever the real step was, the frame clock's own delta and seconds are what counts.
    for (const auto& [real, frame, seconds] : std::vector<std::tuple<float, float, int>>{
             {0.1f, 0.03f, 7}, {0.0123457f, 0.0123457f, 8}, {0.0f, 0.0f, 8}, {1e-7f, 1e-7f, 9}}) {
        clock.advance(real, frame, seconds);
        EXPECT_EQ(clock.delta(), frame);
        EXPECT_EQ(clock.seconds(), seconds);
    }
}

struct SlowCase {
    int speed;
    float real;
    float expected;
};

TEST(GameClockTest, ASlowerGameScalesTheStepAndThenLimitsIt) {
    for (const SlowCase& c :
         {SlowCase{50, 0.02f, 0.01f}, SlowCase{75, 0.02f, 0.015f}, SlowCase{50, 0.05f, 0.025f},
          SlowCase{50, 0.08f, 0.03f}, SlowCase{75, 0.05f, 0.03f}, SlowCase{50, 0.0f, 0.0f}}) {
        GameClock clock;
        clock.start(0, c.speed);
        // The frame clock would have limited the real step already: only the scaled one counts.
        clock.advance(c.real, std::fmin(c.real, 0.03f), 0);
        EXPECT_FLOAT_EQ(clock.delta(), c.expected) << c.speed << " % of " << c.real;
    }
}

TEST(GameClockTest, WholeSecondsRunSlowerEvenThroughAStall) {
    GameClock clock;
    clock.start(5, 50);
    EXPECT_FALSE(clock.isFullSpeed());
    EXPECT_EQ(clock.speed(), 50);
    for (int i = 0; i < 199; ++i) {
        clock.advance(0.01f, 0.01f, 0);
    }
    EXPECT_EQ(clock.seconds(), 5) << "1.99 real seconds are under one game second";
    clock.advance(0.02f, 0.02f, 0);
    EXPECT_EQ(clock.seconds(), 6);
    clock.advance(4.0f, 0.03f, 0);
    EXPECT_EQ(clock.seconds(), 8) << "a stall of 4 s is 2 s of game time";
    EXPECT_EQ(clock.delta(), GameClock::kLongestStep);
}

TEST(GameClockTest, AnUnknownSpeedIsFullSpeed) {
    for (const int speed : {0, -50, 101, 1000}) {
        GameClock clock;
        clock.start(0, speed);
        EXPECT_TRUE(clock.isFullSpeed()) << speed;
    }
}

// The rules and physics see only game time: a game at half speed with real frames twice as
// long plays exactly as a full-speed game does, spawns, stuck mail and lives included.
TEST(GameClockTest, AHalfSpeedGameIsTheFullSpeedGameInSlowMotion) {
    struct Run {
        LiveRules rules;
        GameClock clock;
        double real = 0.0;
    };
    const auto play = [](Run& run, int speed, float realStep, int frames) {
        std::srand(42);
        run.clock.start(0, speed);
        run.rules.startGame(run.clock.seconds());
        for (int i = 0; i < frames && !run.rules.isOver(); ++i) {
            run.real += static_cast<double>(realStep);
            run.clock.advance(realStep, std::fmin(realStep, 0.03f),
                              static_cast<int>(std::floor(run.real)));
            run.rules.step(run.clock.delta(), run.clock.seconds());
            // A ramp switched now and then, at the same game moments in both runs.
            if (i % 97 == 0) {
                run.rules.switchRamp(static_cast<std::size_t>(i / 97 % 40));
            }
        }
    };
    Run full;
    Run half;
    play(full, 100, 0.01f, 6000);
    play(half, 50, 0.02f, 6000);
    EXPECT_EQ(half.real, 2.0 * full.real);
    ASSERT_GT(full.rules.sortedCount + 10 - full.rules.lives, 3) << "the game went somewhere";
    EXPECT_EQ(half.rules.sortedCount, full.rules.sortedCount);
    EXPECT_EQ(half.rules.lives, full.rules.lives);
    EXPECT_EQ(half.rules.nextSpawnTime, full.rules.nextSpawnTime);
    ASSERT_EQ(half.rules.boxes.size(), full.rules.boxes.size());
    for (std::size_t i = 0; i < full.rules.boxes.size(); ++i) {
        EXPECT_EQ(half.rules.boxes[i]->position.x, full.rules.boxes[i]->position.x) << i;
        EXPECT_EQ(half.rules.boxes[i]->position.y, full.rules.boxes[i]->position.y) << i;
    }
}

}  // namespace
