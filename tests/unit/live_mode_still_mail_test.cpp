// Mail that comes to rest for good, in the dips of the top row with every ramp on, is given up
// after ten seconds of game time: it costs a life like a miss, and the game can end again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "live_mode_test_support.h"
#include "modes/game_sounds.h"
#include "modes/still_mail.h"

namespace {

using live_mode_test::addPiece;
using live_mode_test::frame;
using live_mode_test::linesOf;
using live_mode_test::LiveModeTest;
using live_mode_test::Names;
using live_mode_test::PlayedSounds;
using ::testing::Contains;
using ::testing::ElementsAre;

constexpr float kStep = 0.01f;  // game seconds per frame

int countOf(const Names& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

float distance(const Point3& a, const Point3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class StillMailTest : public LiveModeTest {
protected:
    void SetUp() override {
        LiveModeTest::SetUp();
        for (const auto& ramp : liveMode.ramps) {
            ramp->setActive(true);
        }
    }

    // Frames of kStep at the time of enter, so nothing spawns; returns the game time run.
    double run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kStep));
        for (int f = 0; f < frames && currentState == &liveMode; ++f) {
            frame(kEnterSeconds, kStep);
        }
        return frames * static_cast<double>(kStep);
    }
};

// The middle column drops its mail into the dip between ramps 3 and 4 at (0, 112).
TEST_F(StillMailTest, APieceRestingInATopRowDipIsLostAfterTenStillSeconds) {
    PlayedSounds played;
    const Box* piece = &addPiece(1, 0.0f, 250.0f);

    // Every frame, where the piece was; the loss comes after ten seconds within a few units.
    std::vector<Point3> track;
    double time = 0.0;
    while (!liveMode.boxes.empty() && time < 30.0) {
        track.push_back(piece->position);
        time += run(kStep);
    }
    ASSERT_TRUE(liveMode.boxes.empty()) << "still in play after " << time << " s";
    EXPECT_GE(time, StillMail::kSeconds);
    EXPECT_LT(time, StillMail::kSeconds + 5.0) << "it should settle within a few seconds";
    EXPECT_NEAR(track.back().x, 0.0f, 30.0f);
    EXPECT_NEAR(track.back().y, 125.0f, 30.0f) << "it rested in the dip of the top row";
    const size_t stillFrames = static_cast<size_t>(std::lround(StillMail::kSeconds / kStep));
    for (size_t i = track.size() - stillFrames; i < track.size(); ++i) {
        ASSERT_LE(distance(track[i], track.back()), 2.0f * StillMail::kRadius) << "frame " << i;
    }

    EXPECT_EQ(liveMode.lives, 9);
    EXPECT_EQ(liveMode.sortedCount, 0);
    EXPECT_THAT(linesOf(liveMode.livesText.get()), ElementsAre("Lives: 9"));
    const Names sounds = played.take();
    EXPECT_EQ(countOf(sounds, GameSound::kBad), 1);
    EXPECT_EQ(sounds.back(), GameSound::kBad) << "the loss sounds like a miss";
}

TEST_F(StillMailTest, APileInADipIsLostPieceByPieceAndEachCostsALife) {
    PlayedSounds played;
    // Five pieces into the same dip, half a second apart: they pile up there.
    for (int k = 0; k < 5; ++k) {
        addPiece(k % 3, 0.0f, 250.0f);
        run(0.5);
    }
    ASSERT_EQ(liveMode.boxes.size(), 5u) << "all five rest on the field";
    ASSERT_EQ(liveMode.lives, 10);

    double time = 0.0;
    size_t most = liveMode.boxes.size();
    while (!liveMode.boxes.empty() && time < 120.0) {
        time += run(0.1);
        most = std::max(most, liveMode.boxes.size());
    }
    EXPECT_TRUE(liveMode.boxes.empty()) << liveMode.boxes.size() << " pieces trapped for good";
    EXPECT_EQ(most, 5u);
    EXPECT_EQ(liveMode.lives, 5);
    EXPECT_EQ(countOf(played.take(), GameSound::kBad), 5);
}

TEST_F(StillMailTest, MovingAgainStartsTheCountAfresh) {
    PlayedSounds played;
    addPiece(1, 0.0f, 250.0f);
    run(9.0);
    ASSERT_EQ(liveMode.boxes.size(), 1u);
    // The player frees it just in time: it falls straight down the middle into its own bin.
    for (const auto& ramp : liveMode.ramps) {
        ramp->setActive(false);
    }
    double time = 0.0;
    while (!liveMode.boxes.empty() && time < 10.0) {
        time += run(0.1);
    }
    EXPECT_TRUE(liveMode.boxes.empty());
    EXPECT_EQ(liveMode.sortedCount, 1);
    EXPECT_EQ(liveMode.lives, 10);
    EXPECT_THAT(played.take(), Contains(GameSound::kGood));
}

TEST_F(StillMailTest, OnlyGameTimeCounts) {
    addPiece(1, 0.0f, 250.0f);
    run(5.0);
    ASSERT_EQ(liveMode.boxes.size(), 1u);
    // Whole seconds of the clock go by without game time (the frame delta stays 0).
    for (int s = 0; s < 60; ++s) {
        frame(kEnterSeconds, 0.0f);
    }
    EXPECT_EQ(liveMode.boxes.size(), 1u);
    EXPECT_EQ(liveMode.lives, 10);
}

// Left alone with every ramp on, a game used to run for ever; now it ends.
TEST_F(StillMailTest, AGameWithEveryRampOnEndsByItself) {
    PlayedSounds played;
    double time = 0.0;
    size_t most = 0;
    while (currentState == &liveMode && time < 900.0) {
        time += 0.03;
        frame(kEnterSeconds + static_cast<int>(time), 0.03f);
        if (currentState == &liveMode) {
            most = std::max(most, liveMode.boxes.size());
        }
    }
    EXPECT_EQ(currentState, &endState) << "still playing after " << time << " s";
    EXPECT_LE(most, 20u) << "the pile stays small";
}

// The watch on its own: pieces keyed by identity, in the order of the list.
TEST(StillMailWatchTest, CountsPerPieceAndForgetsPiecesThatLeft) {
    RampList noRamps;
    BoxList boxes;
    for (int k = 0; k < 3; ++k) {
        boxes.push_back(
            std::make_unique<Box>(physics_test::kSpawn, physics_test::kMailSize, &noRamps));
        physics_test::placeBox(*boxes.back(), Point3{100.0f * k, 0.0f, 0.0f});
    }
    StillMail watch;
    EXPECT_TRUE(watch.update(boxes, 6.0f).empty()) << "time starts counting at the first look";
    EXPECT_TRUE(watch.update(boxes, 6.0f).empty());

    // The middle piece wanders within the radius, the last one leaves it.
    boxes[1]->position.x += 0.9f * StillMail::kRadius;
    boxes[2]->position.y -= 1.1f * StillMail::kRadius;
    const std::vector<const Box*> stuck = watch.update(boxes, 4.0f);
    EXPECT_THAT(stuck, ElementsAre(boxes[0].get(), boxes[1].get()));

    // Once gone from the list, a piece is forgotten: a new one in its place starts at zero.
    boxes.erase(boxes.begin());
    EXPECT_THAT(watch.update(boxes, 0.0f), ElementsAre(boxes[0].get()));
    watch.forget(boxes[0].get());
    EXPECT_TRUE(watch.update(boxes, 9.0f).empty());
    EXPECT_THAT(watch.update(boxes, 1.0f), ElementsAre(boxes[1].get()));
}

}  // namespace
