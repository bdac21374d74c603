// The keyboard's ramp cursor: where each direction takes it in the grid, switching the ramp it
// is on, and how it gives way to the mouse and comes back with a key.
#include <GL/freeglut.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "live_mode_test_support.h"
#include "modes/game_sounds.h"
#include "physics/ramp_grid.h"
#include "support/gl_readback.h"

namespace {

using live_mode_test::LiveModeTest;
using live_mode_test::PlayedSounds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Move {
    int dx;
    int dy;
};
constexpr Move kUp{0, 1};
constexpr Move kDown{0, -1};
constexpr Move kLeft{-1, 0};
constexpr Move kRight{1, 0};

struct StepCase {
    const char* name;
    std::size_t from;
    Move move;
    std::size_t to;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

class RampStepTest : public ::testing::TestWithParam<StepCase> {};

// Rows count from the top: up is one row less, index 8 less.
TEST_P(RampStepTest, GoesToTheNeighbourThatWayOrStaysAtTheEdge) {
    const RampList ramps = buildRampGrid();
    const StepCase& c = GetParam();
    EXPECT_EQ(nextRampToward(ramps, c.from, c.move.dx, c.move.dy), c.to);
}

INSTANTIATE_TEST_SUITE_P(Grid, RampStepTest,
                         ::testing::Values(StepCase{"UpFromTheMiddle", 20, kUp, 12},
                                           StepCase{"DownFromTheMiddle", 20, kDown, 28},
                                           StepCase{"LeftFromTheMiddle", 20, kLeft, 19},
                                           StepCase{"RightFromTheMiddle", 20, kRight, 21},
                                           StepCase{"UpFromTheTopRow", 3, kUp, 3},
                                           StepCase{"DownFromTheBottomRow", 36, kDown, 36},
                                           StepCase{"LeftFromTheLeftColumn", 16, kLeft, 16},
                                           StepCase{"RightFromTheRightColumn", 23, kRight, 23},
                                           StepCase{"RightAlongTheTopRow", 0, kRight, 1},
                                           StepCase{"UpFromTheBottomRightCorner", 39, kUp, 31},
                                           StepCase{"LeftFromTheBottomRightCorner", 39, kLeft, 38},
                                           StepCase{"NoSuchRamp", 40, kUp, 40}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             return std::string(info.param.name);
                         });

// From any ramp, steps reach every other one: nothing is out of the cursor's way.
TEST(RampStepTest, EveryRampCanBeReachedFromEveryRamp) {
    const RampList ramps = buildRampGrid();
    for (std::size_t start = 0; start < ramps.size(); ++start) {
        std::set<std::size_t> seen = {start};
        std::vector<std::size_t> todo = {start};
        while (!todo.empty()) {
            const std::size_t at = todo.back();
            todo.pop_back();
            for (const Move& m : {kUp, kDown, kLeft, kRight}) {
                const std::size_t next = nextRampToward(ramps, at, m.dx, m.dy);
                ASSERT_LT(next, ramps.size());
                if (seen.insert(next).second) {
                    todo.push_back(next);
                }
            }
        }
        EXPECT_EQ(seen.size(), ramps.size()) << "from " << start;
    }
}

// A game starts with the frame hidden: the mouse player never sees it. The first key brings
// it up on the middle ramp.
TEST_F(LiveModeTest, TheCursorStartsOnTheMiddleRampAndMovesWithTheDirections) {
    EXPECT_EQ(liveMode.cursorRamp, LiveMode::kFirstCursorRamp);
    EXPECT_FALSE(liveMode.cursorShown);
    liveMode.onAction(Action::kRight);
    EXPECT_TRUE(liveMode.cursorShown);
    EXPECT_EQ(liveMode.cursorRamp, LiveMode::kFirstCursorRamp);
    liveMode.onAction(Action::kRight);
    liveMode.onAction(Action::kRight);
    liveMode.onAction(Action::kUp);
    EXPECT_EQ(liveMode.cursorRamp, 14);
    for (int i = 0; i < 10; ++i) {
        liveMode.onAction(Action::kDown);
    }
    EXPECT_EQ(liveMode.cursorRamp, 38) << "it stops at the bottom row";
}

TEST_F(LiveModeTest, ChooseSwitchesTheRampUnderTheCursorOnAndOff) {
    PlayedSounds played;
    liveMode.onAction(Action::kChoose);
    EXPECT_FALSE(liveMode.ramps[20]->active) << "the first key only shows the frame";
    liveMode.onAction(Action::kLeft);
    liveMode.onAction(Action::kChoose);
    EXPECT_TRUE(liveMode.ramps[19]->active);
    liveMode.onAction(Action::kChoose);
    EXPECT_FALSE(liveMode.ramps[19]->active);
    EXPECT_THAT(played.take(), ElementsAre(GameSound::kRampOut, GameSound::kRampIn));
    for (std::size_t i = 0; i < liveMode.ramps.size(); ++i) {
        EXPECT_FALSE(liveMode.ramps[i]->active) << i;
    }
}

// Moving the mouse hides the frame; the next key only brings it back where it was, so no ramp
// the player cannot see is moved to or switched.
TEST_F(LiveModeTest, TheMouseHidesTheCursorUntilAKeyIsUsed) {
    PlayedSounds played;
    liveMode.onAction(Action::kUp);
    liveMode.onAction(Action::kUp);
    EXPECT_EQ(liveMode.cursorRamp, 12);
    liveMode.onPassiveMotion(420, 317);
    EXPECT_FALSE(liveMode.cursorShown);
    EXPECT_EQ(liveMode.highlightedRamp, 20) << "the mouse's glow is on its own ramp";

    liveMode.onAction(Action::kChoose);
    EXPECT_TRUE(liveMode.cursorShown);
    EXPECT_FALSE(liveMode.ramps[12]->active);
    EXPECT_THAT(played.take(), IsEmpty());

    liveMode.onPassiveMotion(10, 10);
    liveMode.onAction(Action::kRight);
    EXPECT_TRUE(liveMode.cursorShown);
    EXPECT_EQ(liveMode.cursorRamp, 12);
    liveMode.onAction(Action::kRight);
    EXPECT_EQ(liveMode.cursorRamp, 13);
}

TEST_F(LiveModeTest, AHeldGameTakesNoCursorKeys) {
    liveMode.onAction(Action::kChoose);  // shows the frame
    liveMode.onAction(Action::kPause);
    liveMode.onAction(Action::kRight);
    liveMode.onAction(Action::kChoose);
    EXPECT_EQ(liveMode.cursorRamp, LiveMode::kFirstCursorRamp);
    EXPECT_FALSE(liveMode.ramps[20]->active);
    liveMode.onAction(Action::kPause);
    liveMode.onAction(Action::kChoose);
    EXPECT_TRUE(liveMode.ramps[20]->active);
}

TEST_F(LiveModeTest, ANewGameBringsTheCursorBackToTheMiddle) {
    liveMode.onAction(Action::kDown);
    liveMode.onAction(Action::kDown);
    changeState(&liveMode);
    EXPECT_EQ(liveMode.cursorRamp, LiveMode::kFirstCursorRamp);
    EXPECT_FALSE(liveMode.cursorShown);
}

// The frame is drawn round the cursor's ramp, light on the dark wall, and goes with the mouse.
TEST_F(LiveModeTest, TheFrameShowsRoundTheCursorsRamp) {
    const Line& ramp = *liveMode.ramps[20];
    const int left = static_cast<int>(std::min(ramp.start.x, ramp.end.x));
    const int top = static_cast<int>(std::max(ramp.start.y, ramp.end.y));
    const auto frameEdge = [&] {
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glPushMatrix();
        liveMode.onDisplay();
        glPopMatrix();
        // On the frame's left side, halfway up, away from the ramp's own line.
        return pixelAt(left + 1, top - 20);
    };
    const auto unseen = frameEdge();
    EXPECT_LT(unseen[0] + unseen[1] + unseen[2], 3 * 200) << "no frame before a key";
    liveMode.onAction(Action::kUp);
    const auto shown = frameEdge();
    EXPECT_GT(shown[0] + shown[1] + shown[2], 3 * 240) << "a white line";
    liveMode.onPassiveMotion(10, 10);
    const auto hidden = frameEdge();
    EXPECT_LT(hidden[0] + hidden[1] + hidden[2], 3 * 200) << "the wall";
}

}  // namespace
