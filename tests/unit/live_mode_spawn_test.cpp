#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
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

// Plays one frame a second after from, up to a minute, until a piece spawns; returns the
// second of that frame, or 0 when none came.
int secondOfNextPiece(int from) {
    const std::size_t before = liveMode.boxes.size();
    for (int now = from + 1; now <= from + 60; ++now) {
        frame(now);
        if (liveMode.boxes.size() > before) {
            return now;
        }
    }
    return 0;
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
    EXPECT_TRUE(box.position.x == -200.0f || box.position.x == 0.0f || box.position.x == 200.0f)
        << box.position.x;
    EXPECT_EQ(box.position.y, 300.0f);
    EXPECT_EQ(box.scale.x, 50.0f);
    EXPECT_EQ(box.scale.y, 25.0f);
    EXPECT_EQ(box.ramps, &liveMode.ramps);
    EXPECT_GE(box.kind, 0);
    EXPECT_LE(box.kind, 2);
    EXPECT_EQ(liveMode.spawnInterval, 3.8f);
    EXPECT_EQ(secondOfNextPiece(kEnterSeconds + 2), kEnterSeconds + 6);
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
    // The next is timed from the late frame, not from when the first was due.
    EXPECT_EQ(secondOfNextPiece(late), late + 4);
}

// The interval shrinks by a fifth of a second a spawn, from 4 to its floor of 1 at the
// fifteenth spawn; each piece comes at the first whole second past its due time, so a due
// time that is itself whole waits one more second.
TEST_F(LiveModeSpawnTest, PiecesComeFasterUntilTheFloorAtTheFifteenth) {
    const int spawnSeconds[] = {102, 106, 110, 114, 118, 122, 125, 128, 131, 134,
                                137, 139, 141, 143, 145, 147, 149, 151, 153, 155};
    const float intervals[] = {3.8f, 3.6f, 3.4f, 3.2f, 3.0f, 2.8f, 2.6f, 2.4f, 2.2f, 2.0f,
                               1.8f, 1.6f, 1.4f, 1.2f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    ASSERT_EQ(kEnterSeconds, 100);
    int now = kEnterSeconds;
    for (std::size_t spawn = 0; spawn < std::size(spawnSeconds); ++spawn) {
        SCOPED_TRACE("spawn " + std::to_string(spawn + 1));
        now = secondOfNextPiece(now);
        ASSERT_EQ(now, spawnSeconds[spawn]);
        EXPECT_NEAR(liveMode.spawnInterval, intervals[spawn], 1e-5f);
        if (spawn >= 14) {
            EXPECT_EQ(liveMode.spawnInterval, 1.0f);
        } else {
            EXPECT_GT(liveMode.spawnInterval, 1.0f);
        }
        liveMode.boxes.clear();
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
        now = secondOfNextPiece(now);
        ASSERT_EQ(liveMode.boxes.size(), 1u);
        columns.insert(liveMode.boxes[0]->position.x);
        EXPECT_EQ(liveMode.boxes[0]->position.y, 300.0f);
        liveMode.boxes.clear();
    }
    EXPECT_THAT(columns, ElementsAre(-200.0f, 0.0f, 200.0f));
}

TEST_F(LiveModeSpawnTest, NewPiecesAreAppendedAfterThoseInPlay) {
    frame(kEnterSeconds + 2);
    ASSERT_EQ(liveMode.boxes.size(), 1u);
    const Box* first = liveMode.boxes[0].get();
    frame(kEnterSeconds + 2, 0.03f);  // the older piece falls one step
    ASSERT_NE(secondOfNextPiece(kEnterSeconds + 2), 0);
    ASSERT_EQ(liveMode.boxes.size(), 2u);
    EXPECT_EQ(liveMode.boxes[0].get(), first);
    EXPECT_LT(first->position.y, 300.0f);
    EXPECT_EQ(liveMode.boxes[1]->position.y, 300.0f);
}

}  // namespace
