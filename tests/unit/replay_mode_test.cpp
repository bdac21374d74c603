// A replay watched in the window: it keeps to the recording's own time at 1x, 2x or 4x, holds
// still while paused, ends on the game over with the recorded count, and touches no record.
#include "modes/replay_mode.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/frame_clock.h"
#include "live_mode_test_support.h"
#include "modes/instances.h"
#include "modes/records.h"
#include "replay_test_support.h"
#include "support/capture_stdout.h"
#include "support/fake_clock_source.h"

namespace {

class WatchedReplay : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGLContext();
        live_mode_test::ensureGameSounds();
        records = SaveStore();
        clock.counter = 0;
        FrameClock::tick();
        game = recordScriptedGame({"Watched", 21, FrameTimes::steady, Inputs::strongPlayer});
        replayMode.load(game.replay, ReplayMode::Purpose::watch);
        currentState = nullptr;
        changeState(&replayMode);
    }
    void TearDown() override {
        if (currentState != nullptr) {
            currentState->leave(nullptr);
        }
        currentState = nullptr;
    }

    // Idle passes of a 60 Hz loop for this many seconds of real time.
    void run(double seconds) {
        for (long pass = 0; pass < std::lround(seconds * 60.0); ++pass) {
            clock.counter += clock.frequency / 60;
            FrameClock::tick();
            currentState->onIdle();
        }
    }

    FakeClockSource clock;
    RecordedGame game;
};

TEST_F(WatchedReplay, KeepsToTheRecordingsTimeAtEachSpeedAndHoldsWhilePaused) {
    ASSERT_EQ(currentState, &replayMode);
    EXPECT_FALSE(replayMode.isDemo());
    struct Stretch {
        unsigned char key;  // pressed before it; 0 for none
        int speed;
        bool paused;
        int frames;  // recorded frames of 1/60 s played in 2 s of real time
    };
    // 'p' stands for the pause action, which comes from whatever key the player bound to it;
    // 'x' is any other key, which changes nothing.
    const Stretch stretches[] = {
        {0, 1, false, 120}, {'2', 2, false, 240}, {'4', 4, false, 480}, {'p', 4, true, 0},
        {'1', 1, true, 0},  {'p', 1, false, 120}, {'x', 1, false, 120},
    };
    for (const Stretch& stretch : stretches) {
        if (stretch.key == 'p') {
            replayMode.onAction(Action::kPause);
        } else if (stretch.key != 0) {
            replayMode.onKeyboard(stretch.key, 0, 0);
        }
        EXPECT_EQ(replayMode.speed(), stretch.speed);
        EXPECT_EQ(replayMode.paused(), stretch.paused);
        EXPECT_EQ(replayMode.isStill(), stretch.paused);
        const std::uint32_t before = replayMode.framesPlayed();
        run(2.0);
        // A frame owed at the edge of a pass may go either side of it.
        EXPECT_NEAR(static_cast<double>(replayMode.framesPlayed() - before), stretch.frames, 1.0)
            << "key " << static_cast<int>(stretch.key);
    }
    replayMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
    EXPECT_EQ(currentState, &replayMode) << "a click before the end does nothing";
}

TEST_F(WatchedReplay, EndsOnItsGameOverWithItsCountThenAClickGoesToTheTitle) {
    CaptureStdout out;
    replayMode.onKeyboard('4', 0, 0);
    run(game.replay.end.frames / 60.0 / 4.0 + 1.0);
    ASSERT_TRUE(replayMode.over());
    EXPECT_EQ(replayMode.framesPlayed(), game.replay.end.frames);
    ASSERT_NE(replayMode.rules(), nullptr);
    EXPECT_EQ(replayMode.rules()->sortedCount, game.replay.end.sorted);
    EXPECT_TRUE(replayMode.rules()->isOver());
    EXPECT_EQ(out.take(), "Replay over: " + std::to_string(game.replay.end.sorted) + " sorted\n");
    EXPECT_TRUE(replayMode.isStill());
    replayMode.onKeyboard('2', 0, 0);
    EXPECT_EQ(currentState, &replayMode) << "keys wait for the click";
    replayMode.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);
    EXPECT_EQ(currentState, &replayMode);
    replayMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
    EXPECT_EQ(currentState, &startState);
    EXPECT_EQ(records.data(), SaveData{}) << "watching keeps no best";
}

TEST_F(WatchedReplay, APlaybackThatGoesAnotherWayStopsWhereItDiffersWithOneLine) {
    Replay changed = game.replay;
    changed.header.seed += 1;
    currentState->leave(nullptr);
    currentState = nullptr;
    replayMode.load(changed, ReplayMode::Purpose::watch);
    changeState(&replayMode);
    CaptureStdout out;
    run(game.replay.end.frames / 60.0 + 1.0);
    EXPECT_TRUE(replayMode.over());
    EXPECT_LT(replayMode.framesPlayed(), game.replay.end.frames);
    const std::string said = out.take();
    EXPECT_EQ(countLinesStartingWith(said, "The replay went another way than recorded, at frame "),
              1)
        << said;
    EXPECT_EQ(countLinesStartingWith(said, "Replay over: "), 1) << said;
}

}  // namespace
