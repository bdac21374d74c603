// When the shell asks GLUT for a display, and how the idle pass is paced: with GLUT's redraw
// request, the frame clock and the pacer's sleep all replaced, nothing here waits.
#include <GL/freeglut.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/frame_clock.h"
#include "core/state.h"
#include "modes/notice.h"
#include "recording_state.h"
#include "shell/callbacks.h"
#include "shell/frame_pacer.h"
#include "shell/shell_loop.h"
#include "support/fake_clock_source.h"
#include "support/fake_window_system.h"
#include "support/gl_test_context.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGLContext();
        runCallbacksOn(&loop);
        system.now = 1;
        clock.counter = 1;
        still.still = true;
        currentState = &still;
    }
    void TearDown() override {
        currentState = nullptr;
        runCallbacksOn(nullptr);
    }

    // One pass of GLUT's loop: the display it was asked for, if any, then the idle pass.
    // Returns whether the idle pass asked for a display.
    bool pass() {
        if (pending_) {
            displayCallback();
        }
        const int before = system.redisplays;
        idleCallback();
        pending_ = system.redisplays > before;
        return pending_;
    }
    // Passes until the screen is drawn and no display is pending.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            pass();
        }
        ASSERT_FALSE(pending_);
    }
    int displaysIn(int passes) {
        int count = 0;
        for (int i = 0; i < passes; ++i) {
            count += pass() ? 1 : 0;
        }
        return count;
    }

    // GLUT's redraw requests and the pacer's clock; each sleep moves the clock to its end.
    FakeWindowSystem system;
    ShellLoop loop{system};
    // The frame clock reads a counter in nanoseconds that the test moves.
    FakeClockSource clock;
    std::vector<std::string> log;
    RecordingState still{"still", log};
    RecordingState live{"live", log};

private:
    bool pending_ = false;
};

TEST_F(RedrawTest, AModeThatMovesIsDrawnOnEveryPass) {
    currentState = &live;
    EXPECT_EQ(displaysIn(10), 10);
}

TEST_F(RedrawTest, AStillScreenIsDrawnOnceAndThenLeftAlone) {
    EXPECT_TRUE(pass()) << "never drawn yet";
    EXPECT_EQ(displaysIn(50), 0);
}

TEST_F(RedrawTest, AModeWithoutAStillScreenIsDrawnLikeOneThatMoves) {
    currentState = nullptr;
    EXPECT_EQ(displaysIn(5), 5);
}

// One GLUT input event, and whether it may change what a still screen shows.
struct InputCase {
    const char* name;
    void (*send)();
    bool redraws;
};

std::ostream& operator<<(std::ostream& out, const InputCase& c) {
    return out << c.name;
}

class RedrawOnInputTest : public RedrawTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(RedrawOnInputTest, APlayerActionGivesOneDisplay) {
    settle();
    GetParam().send();
    EXPECT_EQ(displaysIn(10), GetParam().redraws ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RedrawOnInputTest,
    ::testing::Values(
        InputCase{"ButtonDown", [] { mouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 5, 5); }, true},
        InputCase{"ButtonUp", [] { mouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 5, 5); }, true},
        InputCase{"Drag", [] { motionCallback(10, 20); }, true},
        InputCase{"Key", [] { keyboardCallback('a', 0, 0); }, true},
        InputCase{"KeyUp", [] { keyboardUpCallback('a', 0, 0); }, true},
        InputCase{"SpecialKey", [] { specialCallback(GLUT_KEY_F1, 0, 0); }, true},
        InputCase{"SpecialKeyUp", [] { specialUpCallback(GLUT_KEY_F1, 0, 0); }, true},
        InputCase{"Reshape", [] { reshapeWindowCallback(800, 600); }, true},
        // Moving the pointer with no button held changes nothing on a still screen.
        InputCase{"Hover", [] { passiveMotionCallback(10, 20); }, false}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return info.param.name; });

// What the start leaves for after the first frame (the saved settings) may change what a still
// screen shows, such as the mode on the title menu: the screen is drawn once more after it.
TEST_F(RedrawTest, AStillScreenIsDrawnAgainOnceTheStartIsFinished) {
    loop.leaveForAfterFirstFrame([] {});
    EXPECT_TRUE(pass()) << "never drawn yet";
    EXPECT_TRUE(pass()) << "the first frame finished the start";
    EXPECT_EQ(displaysIn(20), 0);
}

// The notice over every screen comes with a key and goes by itself after a while.
TEST_F(RedrawTest, ANoticeIsDrawnWhenItComesAndWhenItGoes) {
    settle();
    notice.show("Sound off");
    EXPECT_TRUE(pass()) << "it comes";
    int displays = 0;
    for (int i = 0; i < 100; ++i) {
        clock.counter += 1000000000;  // each pass a capped step of game time
        displays += pass() ? 1 : 0;
    }
    EXPECT_TRUE(notice.text().empty());
    EXPECT_EQ(displays, 1) << "it goes";
}

// GLUT calls the display callback itself when the window is exposed.
TEST_F(RedrawTest, AnExposedStillScreenIsDrawnWithoutAnyRequest) {
    settle();
    log.clear();
    displayCallback();
    EXPECT_THAT(log, ElementsAre("still.onDisplay()"));
    EXPECT_EQ(displaysIn(10), 0);
}

RecordingState* liveTarget = nullptr;
void switchToLive() {
    changeState(liveTarget);
}

TEST_F(RedrawTest, ANewModeIsDrawnAtOnce) {
    settle();
    RecordingState other{"other", log};
    other.still = true;
    changeState(&other);
    EXPECT_EQ(displaysIn(10), 1) << "a still mode replacing another";

    liveTarget = &live;
    other.idleHook = switchToLive;
    EXPECT_TRUE(pass()) << "switched during the idle pass";
}

// The frame clock ticks once on every pass, drawn or not, so the game-over screen's guard
// counts whole seconds as before.
TEST_F(RedrawTest, TheClockTicksOnEveryPassOfAStillScreen) {
    std::vector<int32_t> seconds;
    settle();
    for (int i = 0; i < 5; ++i) {
        clock.counter += 1000000000;
        pass();
        seconds.push_back(FrameClock::seconds);
    }
    EXPECT_THAT(seconds, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(FrameClock::delta, 0.03f);
}

TEST_F(RedrawTest, IdlePassesArePacedWhenSwapsDoNotWait) {
    currentState = &live;
    const int64_t start = system.now;
    displaysIn(61);
    // Every pass but the first sleeps, to a little before its slot once a frame was drawn, and
    // every frame after the first is held to its slot: those come one slot apart.
    const int64_t slot = 1000000000 / FramePacer::kFramesPerSecond;
    ASSERT_EQ(system.sleptUntil.size(), 119u);
    for (size_t i = 3; i < system.sleptUntil.size(); i += 2) {
        ASSERT_EQ(system.sleptUntil[i] - system.sleptUntil[i - 2], slot) << "hold " << i;
    }
    EXPECT_GT(loop.pacer().expectedCost(), 0);
    EXPECT_EQ(system.now - start, slot * 60 - loop.pacer().expectedCost());
}

TEST_F(RedrawTest, SwapsThatWaitPaceTheDrawnPassesButNotTheStillOnes) {
    loop.pacer().swapsWaitForDisplay = true;
    currentState = &live;
    displaysIn(10);
    EXPECT_EQ(system.sleptUntil.size(), 0u) << "every pass drawn: the swap waits instead";

    currentState = &still;
    settle();
    system.sleptUntil.clear();
    displaysIn(10);
    EXPECT_EQ(system.sleptUntil.size(), 10u) << "nothing drawn: the pass sleeps";
}

}  // namespace
