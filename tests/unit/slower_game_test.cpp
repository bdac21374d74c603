// A game at a lower speed in the window: its clock, the sign in the corner, the best kept for
// its speed alone, and the game-over guard in its own slower time.
#include <GL/freeglut.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "live_mode_test_support.h"

namespace {

using live_mode_test::addPiece;
using live_mode_test::frame;
using live_mode_test::linesOf;
using live_mode_test::LiveModeTest;
using ::testing::ElementsAre;

class SlowerGameTest : public LiveModeTest {
protected:
    // A new game at this speed, as the settings leave it.
    void playAt(int speed) {
        records.change([speed](SaveData& kept) { kept.speed = speed; });
        changeState(&liveMode);
    }

    void endGameWith(int sorted) {
        liveMode.sortedCount = sorted;
        liveMode.lives = 1;
        addPiece(1, -200.0f, -260.0f);
        frame(kEnterSeconds);
        ASSERT_EQ(currentState, &endState);
    }
};

TEST_F(SlowerGameTest, AFullSpeedGameShowsNoSpeed) {
    EXPECT_TRUE(liveMode.clock.isFullSpeed());
    EXPECT_EQ(liveMode.speedText, nullptr);
}

TEST_F(SlowerGameTest, ASlowerGameRunsOnItsOwnClockAndSaysItsSpeed) {
    playAt(50);
    EXPECT_EQ(liveMode.clock.speed(), 50);
    ASSERT_NE(liveMode.speedText, nullptr);
    EXPECT_THAT(liveMode.speedText->lines, ElementsAre("Speed 50 %"));
    // The sign and its plate stay inside the view, in its top-right corner, right of the
    // third chute's mouth (which ends at x 245), so the mail coming in there shows.
    const Sprite& plate = liveMode.speedPlate;
    EXPECT_LE(plate.position.x + plate.scale.x / 2.0f, 400.0f);
    EXPECT_LE(plate.position.y + plate.scale.y / 2.0f, 300.0f);
    EXPECT_GT(plate.position.x - plate.scale.x / 2.0f, 245.0f);
    EXPECT_GT(plate.position.y - plate.scale.y / 2.0f, 190.0f) << "above the ramps";
    EXPECT_LE(liveMode.speedText->position.x + liveMode.speedText->width(),
              plate.position.x + plate.scale.x / 2.0f);
    EXPECT_GE(liveMode.speedText->position.x, plate.position.x - plate.scale.x / 2.0f);

    Box& piece = addPiece(0, -200.0f, 100.0f);
    const float start = piece.position.y;
    FrameClock::uncappedDelta = 0.02f;
    frame(kEnterSeconds, 0.02f);
    EXPECT_FLOAT_EQ(liveMode.clock.delta(), 0.01f) << "half the frame's time";
    EXPECT_LT(piece.position.y, start);
    FrameClock::uncappedDelta = 0.0f;
}

// A slower game has a table of its own: its top shows on the plate, and its new best leaves
// the full-speed table alone.
TEST_F(SlowerGameTest, TheTableOfASlowerSpeedIsKeptApart) {
    scores.insert(classicFullSpeed(), ScoreEntry{"Ann", 30, "", {}, {}, ""});
    scores.insert(scoreTableFor("classic", 75), ScoreEntry{"Bo", 4, "", {}, {}, ""});
    playAt(75);
    liveMode.showCounters();
    EXPECT_THAT(liveMode.bestText->lines, ElementsAre("Best: 4"));
    endGameWith(6);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 6", "pieces of mail", "New best: 6"));
    EXPECT_EQ(scores.tables().top(scoreTableFor("classic", 75)), 6);
    EXPECT_EQ(scores.tables().top(classicFullSpeed()), 30) << "the full-speed table is not touched";
    EXPECT_EQ(scores.tables().top(scoreTableFor("classic", 50)), 0);
}

// At half speed the three seconds of the guard are six of the frame clock's.
TEST_F(SlowerGameTest, TheGameOverGuardLastsInTheSlowerTime) {
    playAt(50);
    endGameWith(1);
    for (const auto& [after, takes] : {std::pair{3, false}, std::pair{6, false}, {7, true}}) {
        FrameClock::seconds = kEnterSeconds + after;
        EXPECT_EQ(endState.takesClicks(), takes) << after << " s after";
    }
    endState.onAction(Action::kChoose);
    EXPECT_EQ(currentState, &endState) << "the first choice keeps the game's name";
    endState.onAction(Action::kChoose);
    EXPECT_EQ(currentState, &liveMode);
    EXPECT_EQ(liveMode.clock.speed(), 50) << "the next game keeps the speed";
}

TEST_F(SlowerGameTest, AtFullSpeedTheGuardIsThreeSecondsAndEnterPlaysAgainAfterIt) {
    // A game that enters no table, so no name is asked and choosing only plays again.
    endGameWith(0);
    FrameClock::seconds = kEnterSeconds + 3;
    endState.onAction(Action::kChoose);
    EXPECT_EQ(currentState, &endState) << "inside the guard";
    FrameClock::seconds = kEnterSeconds + 4;
    endState.onAction(Action::kDown);
    EXPECT_EQ(currentState, &endState) << "only choosing plays again";
    endState.onAction(Action::kChoose);
    EXPECT_EQ(currentState, &liveMode);
}

}  // namespace
