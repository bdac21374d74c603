#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "live_mode_test_support.h"
#include "modes/game_sounds.h"

namespace {

using live_mode_test::addPiece;
using live_mode_test::frame;
using live_mode_test::LiveModeTest;
using live_mode_test::Names;
using live_mode_test::PlayedSounds;

constexpr float kStep = 0.03f;

bool anyRampHit() {
    return std::any_of(liveMode.boxes.begin(), liveMode.boxes.end(),
                       [](const auto& box) { return box->rampHit; });
}

int hits(const Names& names) {
    return static_cast<int>(std::count(names.begin(), names.end(), GameSound::kHitRamp));
}

class LiveModeRampHitTest : public LiveModeTest {
protected:
    // Above each chosen rising ramp of the middle row, a level piece with its lower right
    // corner 7 units over the ramp: all of them fall the same way and land in the same frame.
    void dropPiecesOver(const std::vector<int>& rampIndices) {
        for (int index : rampIndices) {
            Line& ramp = *liveMode.ramps[index];
            ramp.setActive(true);
            addPiece(0, ramp.position.x, ramp.position.y + 44.5f);
        }
    }
};

TEST_F(LiveModeRampHitTest, SeveralPiecesLandingInOneFrameKnockOnce) {
    dropPiecesOver({18, 20, 22});
    PlayedSounds played;
    int landing = -1;
    for (int f = 0; f < 60 && landing < 0; ++f) {
        frame(kEnterSeconds, kStep);
        const int heard = hits(played.take());
        if (anyRampHit()) {
            landing = f;
            EXPECT_EQ(heard, 1);
        } else {
            EXPECT_EQ(heard, 0) << "frame " << f;
        }
    }
    ASSERT_GE(landing, 1) << "the pieces never landed, or landed without falling";
    for (const auto& box : liveMode.boxes) {
        EXPECT_TRUE(box->rampHit);
        EXPECT_TRUE(box->touchingRamp);
    }
}

TEST_F(LiveModeRampHitTest, EveryFrameWithALandingKnocksOnceAndNoOtherFrameDoes) {
    dropPiecesOver({18, 20, 22});
    // A fourth piece dropped from higher lands in a later frame.
    Line& late = *liveMode.ramps[34];
    late.setActive(true);
    addPiece(1, late.position.x, late.position.y + 80.0f);

    PlayedSounds played;
    int framesWithLanding = 0;
    int total = 0;
    for (int f = 0; f < 120; ++f) {
        frame(kEnterSeconds, kStep);
        const int heard = hits(played.take());
        EXPECT_EQ(heard, anyRampHit() ? 1 : 0) << "frame " << f;
        framesWithLanding += anyRampHit() ? 1 : 0;
        total += heard;
    }
    EXPECT_GE(framesWithLanding, 2);
    EXPECT_EQ(total, framesWithLanding);
}

TEST_F(LiveModeRampHitTest, PiecesFallThroughSwitchedOffRampsSilently) {
    for (int index : {18, 20, 22}) {
        const Line& ramp = *liveMode.ramps[index];
        addPiece(0, ramp.position.x, ramp.position.y + 44.5f);
    }
    PlayedSounds played;
    for (int f = 0; f < 30; ++f) {
        frame(kEnterSeconds, kStep);
        EXPECT_FALSE(anyRampHit());
    }
    EXPECT_EQ(hits(played.take()), 0);
    // Every piece has passed its ramp and is still in play.
    ASSERT_EQ(liveMode.boxes.size(), 3u);
    for (const auto& box : liveMode.boxes) {
        EXPECT_LT(box->position.y + 12.5f, liveMode.ramps[20]->start.y);
    }
}

}  // namespace
