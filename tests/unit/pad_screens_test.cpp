// A pad on every screen, through the real reader and the shell, with the game's own screens:
// SDL's virtual pad needs no device. It steers the ramp cursor and switches ramps, pauses the
// game, goes through the title menu and the instructions, back from the settings (even while
// a key is awaited) and plays again after the game-over guard. Every button ends the title's
// demo, and the buttons that ask for nothing do nothing anywhere else.
#include <GL/freeglut.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "live_mode_test_support.h"
#include "modes/instances.h"
#include "modes/notice.h"
#include "modes/records.h"
#include "shell/callbacks.h"
#include "shell/sdl_pad_reader.h"
#include "shell/shell_loop.h"
#include "support/fake_clock_source.h"
#include "support/fake_window_system.h"
#include "support/gl_test_context.h"
#include "support/virtual_pad.h"

namespace {

constexpr int64_t kSecond = 1'000'000'000;

// The buttons that ask for nothing: only the demo, which waits for any button, acts on them.
// (SDL maps no touchpad on a virtual pad, so that one is left out.)
constexpr SDL_GameControllerButton kButtonsAskingNothing[] = {
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1,
    SDL_CONTROLLER_BUTTON_PADDLE4,
};

std::string activeRamps() {
    std::string list;
    for (std::size_t i = 0; i < liveMode.ramps.size(); ++i) {
        if (liveMode.ramps[i]->active) {
            list += (list.empty() ? "" : ",") + std::to_string(i);
        }
    }
    return list;
}

class PadScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGLContext();
        live_mode_test::ensureGameSounds();
        records = SaveStore();
        liveMode.modeForRun.reset();
        notice = Notice();
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        reader = std::make_unique<SdlPadReader>();
        runCallbacksOn(&loop);
        loop.readPadsFrom(reader.get());
        system.now = 1;
        clock.counter = 1;
        currentState = nullptr;
    }
    void TearDown() override {
        if (currentState != nullptr) {
            currentState->leave(nullptr);
        }
        currentState = nullptr;
        loop.readPadsFrom(nullptr);
        runCallbacksOn(nullptr);
        pad.reset();
        reader.reset();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        records = SaveStore();
        notice = Notice();
    }

    // One pass of GLUT's loop: the display asked for, if any, then the idle pass.
    void pass() {
        if (system.redisplays > displayed_) {
            displayed_ = system.redisplays;
            displayCallback();
        }
        idleCallback();
    }

    // Plugs the pad in and lets the reader find it.
    void plugIn() {
        pad = std::make_unique<VirtualPad>("Screens pad");
        ASSERT_TRUE(pad->plugged()) << SDL_GetError();
        pass();
        ASSERT_EQ(reader->padCount(), 1);
    }

    // A button, or a way of the d-pad, pressed for one pass and let go for the next.
    void press(SDL_GameControllerButton button) {
        pad->button(button, true);
        pass();
        pad->button(button, false);
        pass();
    }

    // The title left alone long enough for its demo, which the next pass starts.
    void waitForTheDemo() {
        clock.counter += 31 * kSecond;
        pass();
        pass();
    }

    FakeWindowSystem system;
    ShellLoop loop{system};
    FakeClockSource clock;
    std::unique_ptr<SdlPadReader> reader;
    std::unique_ptr<VirtualPad> pad;

private:
    int displayed_ = 0;
};

TEST_F(PadScreensTest, APadPluggedInMidGameMovesTheCursorAndSwitchesRamps) {
    changeState(&liveMode);
    pass();
    EXPECT_EQ(reader->padCount(), 0);
    plugIn();

    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_TRUE(liveMode.cursorShown) << "the first way only shows the frame";
    EXPECT_EQ(liveMode.cursorRamp, LiveMode::kFirstCursorRamp);
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(liveMode.cursorRamp, 19);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(activeRamps(), "19");

    // The stick beyond its dead zone moves as the d-pad does; let go, it moves no more.
    pad->axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    pass();
    pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    pass();
    pass();
    EXPECT_EQ(liveMode.cursorRamp, 11);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(activeRamps(), "11,19");
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(activeRamps(), "19");

    // Back and the other buttons ask for nothing in play.
    press(SDL_CONTROLLER_BUTTON_B);
    press(SDL_CONTROLLER_BUTTON_BACK);
    press(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(currentState, &liveMode);
    EXPECT_FALSE(liveMode.paused);
    EXPECT_EQ(activeRamps(), "19");
    EXPECT_EQ(liveMode.cursorRamp, 11);
}

TEST_F(PadScreensTest, StartPausesAndResumesAndAHeldGameTakesNoMoves) {
    changeState(&liveMode);
    plugIn();
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_TRUE(liveMode.cursorShown);

    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(liveMode.paused);
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(liveMode.cursorRamp, LiveMode::kFirstCursorRamp);
    EXPECT_EQ(activeRamps(), "");

    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(liveMode.paused);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(activeRamps(), "20");
}

// A pad alone takes the player from the title through every screen and out.
TEST_F(PadScreensTest, ThePadAloneGoesThroughTheTitleAndTheInstructionsIntoTheGame) {
    changeState(&startState);
    plugIn();
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(currentState, &startState) << "there is nowhere to go back to from the title";
    EXPECT_TRUE(system.exitCodes.empty());

    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(startState.showingInstructions);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(currentState, &startState);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(currentState, &liveMode);
}

TEST_F(PadScreensTest, ThePadStepsTheModeOnTheTitleMenu) {
    changeState(&startState);
    plugIn();
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    const auto shown = [] { return startState.menu.entries()[1].value(); };
    ASSERT_EQ(startState.menu.entries()[1].label, "Mode");
    ASSERT_EQ(shown(), "Classic");
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(shown(), "Rush");
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(shown(), "Classic");
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(shown(), "Rush");
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    press(SDL_CONTROLLER_BUTTON_A);
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(currentState, &liveMode);
    EXPECT_EQ(liveMode.mode(), GameMode::kRush);
}

TEST_F(PadScreensTest, QuitChosenWithThePadEndsTheGame) {
    changeState(&startState);
    plugIn();
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_EQ(startState.menu.entries()[static_cast<std::size_t>(startState.menu.chosen)].label,
              "Quit");
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(system.exitCodes, std::vector<int>{0});
}

TEST_F(PadScreensTest, BGoesBackFromTheSettingsAndTakesBackAWaitForAKey) {
    changeState(&startState);
    plugIn();
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(currentState, &settingsState);

    // A key's line waits for a key, which a pad player may not have at hand.
    settingsState.menu.chosen = 3;
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_GE(settingsState.waitingFor, 0);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(settingsState.waitingFor, -1);
    EXPECT_EQ(currentState, &settingsState) << "the first B only stops the wait";
    EXPECT_EQ(records.data().keys, defaultKeys());

    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(currentState, &startState);
}

TEST_F(PadScreensTest, AOnTheGameOverScreenPlaysAgainOnlyAfterTheGuard) {
    changeState(&liveMode);
    changeState(&endState);
    plugIn();
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(currentState, &endState) << "A during the guard played again";
    clock.counter += 2 * kSecond;
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(currentState, &endState);
    clock.counter += 2 * kSecond;
    press(SDL_CONTROLLER_BUTTON_B);
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(currentState, &endState) << "only A plays again";
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(currentState, &liveMode);
    EXPECT_EQ(liveMode.lives, 10);
}

TEST_F(PadScreensTest, EveryButtonEndsTheDemoAndDoesNothingElse) {
    changeState(&startState);
    plugIn();
    SaveData before;
    before = records.data();
    std::vector<SDL_GameControllerButton> buttons = {
        SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START,
        SDL_CONTROLLER_BUTTON_DPAD_DOWN};
    buttons.insert(buttons.end(), std::begin(kButtonsAskingNothing),
                   std::end(kButtonsAskingNothing));
    for (const SDL_GameControllerButton button : buttons) {
        const char* const name = SDL_GameControllerGetStringForButton(button);
        waitForTheDemo();
        ASSERT_EQ(currentState, &replayMode) << name;
        ASSERT_TRUE(replayMode.isDemo()) << name;
        press(button);
        EXPECT_EQ(currentState, &startState) << name;
        // The press that ended the demo neither chose on the title nor moved its highlight.
        EXPECT_FALSE(startState.showingInstructions) << name;
        EXPECT_EQ(startState.menu.chosen, 0) << name;
        EXPECT_TRUE(system.exitCodes.empty()) << name;
    }
    EXPECT_EQ(records.data(), before);
}

// A button that asks for nothing is still the player's doing: the title's demo waits for
// another quiet while.
TEST_F(PadScreensTest, AnyButtonOnTheTitleHoldsOffTheDemo) {
    changeState(&startState);
    plugIn();
    clock.counter += 20 * kSecond;
    pass();
    press(SDL_CONTROLLER_BUTTON_Y);
    clock.counter += 20 * kSecond;
    pass();
    EXPECT_EQ(currentState, &startState);
    clock.counter += 11 * kSecond;
    pass();
    pass();
    EXPECT_EQ(currentState, &replayMode);
}

TEST_F(PadScreensTest, ButtonsAskingNothingDoNothingOnTheOtherScreens) {
    plugIn();
    struct Screen {
        const char* name;
        std::function<void()> open;
        std::function<void()> expectUnchanged;
    };
    const Screen screens[] = {
        {"title", [] { changeState(&startState); },
         [] {
             EXPECT_EQ(currentState, &startState);
             EXPECT_FALSE(startState.showingInstructions);
             EXPECT_EQ(startState.menu.chosen, 0);
         }},
        {"instructions",
         [this] {
             changeState(&startState);
             press(SDL_CONTROLLER_BUTTON_A);
         },
         [] {
             EXPECT_EQ(currentState, &startState);
             EXPECT_TRUE(startState.showingInstructions);
         }},
        {"settings", [] { changeState(&settingsState); },
         [] {
             EXPECT_EQ(currentState, &settingsState);
             EXPECT_EQ(settingsState.menu.chosen, 0);
             EXPECT_EQ(settingsState.waitingFor, -1);
         }},
        {"settings awaiting a key",
         [this] {
             changeState(&settingsState);
             settingsState.menu.chosen = 3;
             press(SDL_CONTROLLER_BUTTON_A);
         },
         [] {
             EXPECT_EQ(currentState, &settingsState);
             EXPECT_GE(settingsState.waitingFor, 0);
         }},
        {"scores", [] { changeState(&scoresState); },
         [] { EXPECT_EQ(currentState, &scoresState); }},
        {"play",
         [this] {
             changeState(&liveMode);
             press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
         },
         [] {
             EXPECT_EQ(currentState, &liveMode);
             EXPECT_FALSE(liveMode.paused);
             EXPECT_EQ(liveMode.cursorRamp, LiveMode::kFirstCursorRamp);
             EXPECT_EQ(activeRamps(), "");
         }},
        {"play with the cursor hidden", [] { changeState(&liveMode); },
         [] {
             EXPECT_FALSE(liveMode.cursorShown) << "only a way or A brings the frame back";
             EXPECT_FALSE(liveMode.paused);
         }},
        {"game over",
         [this] {
             changeState(&liveMode);
             changeState(&endState);
             clock.counter += 4 * kSecond;
         },
         [] { EXPECT_EQ(currentState, &endState) << "only A plays again"; }},
    };
    for (const Screen& screen : screens) {
        for (const SDL_GameControllerButton button : kButtonsAskingNothing) {
            SaveData before;
            before = records.data();
            screen.open();
            press(button);
            SCOPED_TRACE(std::string(screen.name) + ", " +
                         SDL_GameControllerGetStringForButton(button));
            screen.expectUnchanged();
            EXPECT_TRUE(system.exitCodes.empty());
            EXPECT_EQ(records.data(), before);
        }
    }
}

}  // namespace
