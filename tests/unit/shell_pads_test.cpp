// What the shell does with the pads: reads them on the idle pass, once the start is over, hands
// what they ask for to the current mode in order, and tells them not to listen while the
// window is hidden or covered. The pads and the clock are stand-ins here.
#include <GL/freeglut.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/state.h"
#include "shell/callbacks.h"
#include "shell/pad_input.h"
#include "shell/sdl_pad_reader.h"
#include "shell/shell_loop.h"
#include "support/fake_clock_source.h"
#include "support/fake_window_system.h"
#include "support/gl_test_context.h"
#include "support/virtual_pad.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Pads that say what the test scripts, and keep how they were read.
class ScriptedPads final : public PadInput {
public:
    // Every call is recorded, even when the script has run out, so the size of readings is the
    // number of times the shell asked. Each call uses up one script entry.
    std::vector<Action> read(int64_t now, bool listening) override {
        readings.push_back({now, listening});
        if (script.empty()) {
            return {};
        }
        // Copied out before the pop, because front() refers to the element that pop_front
        // destroys.
        std::vector<Action> next = script.front();
        script.pop_front();
        return next;
    }

    struct Reading {
        int64_t now;
        bool listening;
    };
    // One entry per reading; an empty entry is a pass on which the pads ask nothing.
    std::deque<std::vector<Action>> script;
    std::vector<Reading> readings;
};

// A mode that keeps the Actions it is given, and may switch to another on one of them.
class ActionLog final : public State {
public:
    explicit ActionLog(const char* name) : State(name) {}
    void onAction(Action action) override {
        actions.push_back(action);
        // The action is logged before the switch, so the one that causes it belongs to the old
        // mode. With next left null the mode stays.
        if (action == Action::kChoose && next != nullptr) {
            changeState(next);
        }
    }
    // A still mode gives the shell no reason to redraw by itself, which lets the tests count
    // redraws caused by the pads.
    bool isStill() const override { return true; }

    std::vector<Action> actions;
    State* next = nullptr;
};

class ShellPadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGLContext();
        runCallbacksOn(&loop);
        loop.readPadsFrom(&pads);
        system.now = 1;
        clock.counter = 1;
        currentState = &title;
    }
    // Clears the global pointers while the loop and the modes are still alive.
    void TearDown() override {
        currentState = nullptr;
        runCallbacksOn(nullptr);
    }

    // One pass of GLUT's loop: the display asked for, if any, then the idle pass.
    void pass() {
        // Compares counts, so several requests between two passes lead to one display. The count
        // is stored before drawing, so a request made during the drawing is kept for the next
        // pass.
        if (system.redisplays > displayed_) {
            displayed_ = system.redisplays;
            displayCallback();
        }
        idleCallback();
    }

    FakeWindowSystem system;
    ShellLoop loop{system};
    FakeClockSource clock;
    ScriptedPads pads;
    ActionLog title{"title"};
    ActionLog game{"game"};

private:
    int displayed_ = 0;
};

TEST_F(ShellPadsTest, WhatThePadsAskGoesToTheModeInOrderEachPass) {
    // One entry for each of the three passes below. The repeated down must arrive twice, and the
    // empty entry must add nothing.
    pads.script = {{Action::kDown, Action::kDown}, {}, {Action::kChoose}};
    pass();
    EXPECT_THAT(title.actions, ElementsAre(Action::kDown, Action::kDown));
    pass();
    pass();
    EXPECT_THAT(title.actions, ElementsAre(Action::kDown, Action::kDown, Action::kChoose));
    ASSERT_EQ(pads.readings.size(), 3u);
    // Each reading carries the shell's clock.
    system.now = 5'000'000'000;
    pass();
    EXPECT_GE(pads.readings.back().now, 5'000'000'000);
}

TEST_F(ShellPadsTest, AnActionThatSwitchesModesSendsTheRestToTheNewOne) {
    title.next = &game;
    // The first action changes currentState while the batch is still being handed out. The shell
    // has to look up the mode again for each action, or up and pause would land in the title's
    // list.
    pads.script = {{Action::kChoose, Action::kUp, Action::kPause}};
    pass();
    EXPECT_THAT(title.actions, ElementsAre(Action::kChoose));
    EXPECT_THAT(game.actions, ElementsAre(Action::kUp, Action::kPause));
    EXPECT_EQ(currentState, &game);
}

TEST_F(ShellPadsTest, AStillScreenIsRedrawnWhenThePadsAskSomething) {
    // Lets redraws left over from the start run out, so that the count taken next is a steady one.
    for (int i = 0; i < 3; ++i) {
        pass();
    }
    const int settled = system.redisplays;
    pass();
    EXPECT_EQ(system.redisplays, settled) << "nothing asked, nothing drawn";
    pads.script = {{Action::kRight}};
    pass();
    EXPECT_EQ(system.redisplays, settled + 1);
}

TEST_F(ShellPadsTest, NoReadingUntilTheStartIsOver) {
    // Even an empty task counts as work waiting for the first frame, and the start is not over
    // until that frame is shown.
    loop.leaveForAfterFirstFrame([] {});
    pads.script = {{Action::kChoose}};
    // The callbacks are called directly, since pass() might draw a frame and so end the start too
    // early.
    idleCallback();
    idleCallback();
    EXPECT_THAT(pads.readings, IsEmpty());
    // After the first frame the next idle pass reads once. The scripted choice was not used up by
    // the two earlier idle calls, so it still arrives.
    displayCallback();
    idleCallback();
    EXPECT_EQ(pads.readings.size(), 1u);
    EXPECT_THAT(title.actions, ElementsAre(Action::kChoose));
}

TEST_F(ShellPadsTest, PadsDoNotListenWhileTheWindowIsHiddenOrCovered) {
    struct Case {
        int status;
        bool listening;
    };
    // Hidden followed directly by covered checks that the latest status decides: a single visible
    // status afterwards is enough to listen again.
    const Case cases[] = {
        {GLUT_HIDDEN, false},
        {GLUT_FULLY_RETAINED, true},
        {GLUT_FULLY_COVERED, false},
        {GLUT_PARTIALLY_RETAINED, true},
        {GLUT_HIDDEN, false},
        {GLUT_FULLY_COVERED, false},
        {GLUT_PARTIALLY_RETAINED, true},
    };
    pass();
    EXPECT_TRUE(pads.readings.back().listening) << "a new window listens";
    for (const Case& c : cases) {
        windowStatusCallback(c.status);
        pass();
        EXPECT_EQ(pads.readings.back().listening, c.listening) << "status " << c.status;
    }
}

// The real reader behind the shell, with a pad plugged in mid-run.
TEST_F(ShellPadsTest, AVirtualPadPluggedInMidRunReachesTheModeUnlessTheWindowIsHidden) {
    // Has to be set before SDL starts, because SDL would otherwise install its own handlers for
    // SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    {
        // The inner block makes the reader and the virtual pad go away before the joystick
        // subsystem is closed below.
        SdlPadReader reader;
        loop.readPadsFrom(&reader);
        pass();
        EXPECT_EQ(reader.padCount(), 0);

        VirtualPad pad("Shell pad");
        ASSERT_TRUE(pad.plugged()) << SDL_GetError();
        pass();
        EXPECT_EQ(reader.padCount(), 1);
        // Each press gets a pass of its own so the reader can see the change. Two presses give
        // exactly two actions; the releases give none.
        pad.button(SDL_CONTROLLER_BUTTON_A, true);
        pass();
        pad.button(SDL_CONTROLLER_BUTTON_A, false);
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
        pass();
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
        pass();
        EXPECT_THAT(title.actions, ElementsAre(Action::kChoose, Action::kDown));

        windowStatusCallback(GLUT_HIDDEN);
        // Pressed and released while hidden, so the later press is a new one. The single pause in
        // the final list also shows that the hidden press was dropped and not saved up.
        pad.button(SDL_CONTROLLER_BUTTON_START, true);
        pass();
        pad.button(SDL_CONTROLLER_BUTTON_START, false);
        pass();
        EXPECT_EQ(title.actions.size(), 2u) << "a hidden window heard the pad";

        windowStatusCallback(GLUT_FULLY_RETAINED);
        pad.button(SDL_CONTROLLER_BUTTON_START, true);
        pass();
        EXPECT_THAT(title.actions, ElementsAre(Action::kChoose, Action::kDown, Action::kPause));

        pad.unplug();
        pass();
        EXPECT_EQ(reader.padCount(), 0);
        // The loop belongs to the fixture and outlives the reader, so it must let go of it before
        // the block ends.
        loop.readPadsFrom(nullptr);
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
