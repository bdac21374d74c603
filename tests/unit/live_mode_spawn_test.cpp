/*
 * Checks when and where the live game drops new pieces of mail. The fixture enters the game at
 * second 100, and each test then picks the clock value for its calls of frame(), which run one
 * idle pass on the shared liveMode object. Results are read from its box list, spawn interval and
 * next due time, and from the recorded sounds. Expected values come from firstSecondAfter() for
 * the clock and nextInterval() for the shrinking gap. Two tests empty the box list after each
 * spawn, so that a count of one means one new piece.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "live_mode_test_support.h"
#include "modes/game_sounds.h"

namespace {

using live_mode_test::frame;
using live_mode_test::LiveModeTest;
using live_mode_test::Names;
using live_mode_test::PlayedSounds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The first whole second strictly after a due time.
int firstSecondAfter(float due) {
    // Adding 1 to the floor, rather than rounding up, gets past a due time that is itself whole:
    // 101.5 gives 102, and 103.0 gives 104.
    return static_cast<int>(std::floor(due)) + 1;
}

// The interval after the next spawn, worked out as the game does it: in double precision,
// rounded to float, kept between 1 and 5.
float nextInterval(float interval) {
    // The result is compared with exact equality, so the order of subtraction and rounding
    // matters: a pure float subtraction could differ in the last bit.
    float shorter = static_cast<float>(static_cast<double>(interval) - 0.2);
    if (shorter < 1.0f) {
        shorter = 1.0f;
    }
    return shorter;
}

class LiveModeSpawnTest : public LiveModeTest {};

TEST_F(LiveModeSpawnTest, NoPieceRightAfterEnterNorAtTheNextSecond) {
    PlayedSounds played;
    frame(kEnterSeconds);
    frame(kEnterSeconds, 0.03f);
    // Second 101 is still short of the first due time, 101.5, so even a frame with game time in it
    // spawns nothing.
    frame(kEnterSeconds + 1, 0.03f);
    EXPECT_TRUE(liveMode.boxes.empty());
    EXPECT_THAT(played.take(), IsEmpty());
    EXPECT_EQ(liveMode.spawnInterval, 4.0f);
    EXPECT_EQ(liveMode.nextSpawnTime, kEnterSeconds + 1.5f);
}

TEST_F(LiveModeSpawnTest, FirstPieceTwoWholeSecondsAfterEnterAsTheGameSpawnsIt) {
    PlayedSounds played;
    frame(kEnterSeconds + 1);
    ASSERT_TRUE(liveMode.boxes.empty());

    frame(kEnterSeconds + 2);

    ASSERT_EQ(liveMode.boxes.size(), 1u);
    EXPECT_THAT(played.take(), ElementsAre(GameSound::kSpawn));
    const Box& box = *liveMode.boxes[0];
    // The test does not fix which column comes up, so it accepts each of the three.
    EXPECT_TRUE(box.position.x == -200.0f || box.position.x == 0.0f || box.position.x == 200.0f)
        << box.position.x;
    EXPECT_EQ(box.position.y, 300.0f);
    EXPECT_EQ(box.scale.x, 50.0f);
    EXPECT_EQ(box.scale.y, 25.0f);
    EXPECT_EQ(box.ramps, &liveMode.ramps);
    EXPECT_GE(box.kind, 0);
    EXPECT_LE(box.kind, 2);
    EXPECT_EQ(liveMode.spawnInterval, 3.8f);
    EXPECT_EQ(liveMode.nextSpawnTime, static_cast<float>(kEnterSeconds + 2 + 3.8f));
}

TEST_F(LiveModeSpawnTest, AtMostOnePiecePerFrameHoweverLateTheFrame) {
    PlayedSounds played;
    const int late = kEnterSeconds + 60;
    frame(late);
    EXPECT_EQ(liveMode.boxes.size(), 1u);
    frame(late);
    frame(late, 0.03f);
    EXPECT_EQ(liveMode.boxes.size(), 1u);
    EXPECT_THAT(played.take(), ElementsAre(GameSound::kSpawn));
    // The new due time counts from the late frame, 160 + 3.8 = 163.8, not from the missed 101.5,
    // so repeated frames at 160 add nothing.
    EXPECT_EQ(liveMode.nextSpawnTime, static_cast<float>(late + static_cast<double>(3.8f)));
}

TEST_F(LiveModeSpawnTest, IntervalShrinksByAFifthEachSpawnToItsFloorAtTheFifteenth) {
    float interval = 4.0f;
    for (int spawn = 1; spawn <= 20; ++spawn) {
        SCOPED_TRACE("spawn " + std::to_string(spawn));
        const int due = firstSecondAfter(liveMode.nextSpawnTime);
        // This is the floor of the due time: with 105.8 due, 105 must stay empty and 106 must
        // spawn.
        frame(due - 1);
        ASSERT_TRUE(liveMode.boxes.empty()) << "spawned early at " << due - 1;
        frame(due);
        ASSERT_EQ(liveMode.boxes.size(), 1u);
        liveMode.boxes.clear();

        interval = nextInterval(interval);
        EXPECT_EQ(liveMode.spawnInterval, interval);
        // Fourteen steps give 4.0 - 2.8 = 1.2, and the fifteenth reaches 1.0. The check below
        // needs a tolerance because the game's value is rounded again at each step.
        const float nominal = spawn < 15 ? 4.0f - 0.2f * static_cast<float>(spawn) : 1.0f;
        EXPECT_NEAR(liveMode.spawnInterval, nominal, 1e-5f);
        EXPECT_EQ(liveMode.nextSpawnTime, static_cast<float>(due + static_cast<double>(interval)));
        if (spawn == 14) {
            EXPECT_GT(liveMode.spawnInterval, 1.0f);
        }
        if (spawn >= 15) {
            EXPECT_EQ(liveMode.spawnInterval, 1.0f);
        }
    }
}

TEST_F(LiveModeSpawnTest, AtTheFloorAPieceComesEveryTwoWholeSeconds) {
    liveMode.spawnInterval = 1.0f;
    int now = kEnterSeconds + 2;
    frame(now);
    ASSERT_EQ(liveMode.boxes.size(), 1u);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The due time is a whole second and must be passed strictly.
        EXPECT_EQ(liveMode.nextSpawnTime, static_cast<float>(now + 1));
        // After a spawn at 102 the next is due at 103, so the frame at 103 adds nothing and the
        // one at 104 does.
        frame(now + 1);
        EXPECT_EQ(liveMode.boxes.size(), static_cast<size_t>(round + 1));
        now += 2;
        frame(now);
        EXPECT_EQ(liveMode.boxes.size(), static_cast<size_t>(round + 2));
        EXPECT_EQ(liveMode.spawnInterval, 1.0f);
    }
}

TEST_F(LiveModeSpawnTest, PiecesComeInEveryColumnAtTheTop) {
    std::set<float> columns;
    int now = kEnterSeconds;
    for (int spawn = 0; spawn < 30; ++spawn) {
        now = firstSecondAfter(liveMode.nextSpawnTime);
        frame(now);
        ASSERT_EQ(liveMode.boxes.size(), 1u);
        columns.insert(liveMode.boxes[0]->position.x);
        EXPECT_EQ(liveMode.boxes[0]->position.y, 300.0f);
        liveMode.boxes.clear();
    }
    // The set sorts its values and drops repeats, so the order in which the columns came up does
    // not matter.
    EXPECT_THAT(columns, ElementsAre(-200.0f, 0.0f, 200.0f));
}

TEST_F(LiveModeSpawnTest, NewPiecesAreAppendedAfterThoseInPlay) {
    frame(kEnterSeconds + 2);
    ASSERT_EQ(liveMode.boxes.size(), 1u);
    // The list holds owning pointers, so this address stays good when the list grows.
    const Box* first = liveMode.boxes[0].get();
    frame(firstSecondAfter(liveMode.nextSpawnTime), 0.03f);
    ASSERT_EQ(liveMode.boxes.size(), 2u);
    EXPECT_EQ(liveMode.boxes[0].get(), first);
    // The older piece has fallen one step; the new one starts at the top.
    EXPECT_LT(first->position.y, 300.0f);
    EXPECT_EQ(liveMode.boxes[1]->position.y, 300.0f);
}

}  // namespace
