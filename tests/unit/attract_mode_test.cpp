// The title's demo: after 30 quiet seconds of game time the title plays a kept replay, or the
// shipped demo, silently under its sign; any key, click or pad button brings the title back
// and does nothing more. The time is a fake clock's, so no test waits for it.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio/sound_layer.h"
#include "core/frame_clock.h"
#include "live_mode_test_support.h"
#include "modes/instances.h"
#include "modes/records.h"
#include "modes/replay_files.h"
#include "replay_test_support.h"
#include "shell/callbacks.h"
#include "shell/shell_loop.h"
#include "support/fake_clock_source.h"
#include "support/fake_window_system.h"
#include "support/temp_dir.h"

namespace {

class AttractMode : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGLContext();
        live_mode_test::ensureGameSounds();
        clock.counter = 0;
        FrameClock::tick();
        currentState = nullptr;
        changeState(&startState);
    }
    void TearDown() override {
        keptReplays.open(std::nullopt);
        if (currentState != nullptr) {
            currentState->leave(nullptr);
        }
        currentState = nullptr;
    }

    // Idle passes of a 60 Hz loop, as the shell makes them, until game time reaches seconds.
    void runUntil(double seconds) {
        while (static_cast<double>(clock.counter) / clock.frequency < seconds) {
            clock.counter += clock.frequency / 60;
            FrameClock::tick();
            currentState->onIdle();
        }
    }

    bool showingDemo() const { return currentState == &replayMode && replayMode.isDemo(); }

    FakeClockSource clock;
};

TEST_F(AttractMode, StartsAfterThirtyQuietSecondsWithTheShippedDemo) {
    runUntil(30.9);
    EXPECT_EQ(currentState, &startState) << "not before 30 whole seconds have passed";
    runUntil(31.1);
    ASSERT_TRUE(showingDemo());
    std::string problem;
    const std::optional<Replay> shipped = loadReplay(StartState::kShippedDemo, &problem);
    ASSERT_TRUE(shipped.has_value()) << problem;
    EXPECT_EQ(replayMode.replay(), *shipped);
}

TEST_F(AttractMode, ThePlayerOnTheTitleHoldsItOff) {
    const std::function<void()> inputs[] = {
        [] { currentState->onPassiveMotion(10, 10); },
        [] { currentState->onMotion(10, 10); },
        [] { currentState->onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10); },
        [] { currentState->onKeyboard('x', 0, 0); },
        [] { currentState->onSpecial(GLUT_KEY_LEFT, 0, 0); },
        [] { currentState->onAction(Action::kDown); },
    };
    double at = 0.0;
    for (const auto& input : inputs) {
        at += 20.0;
        runUntil(at);
        ASSERT_EQ(currentState, &startState);
        input();
    }
    runUntil(at + 30.5);
    EXPECT_EQ(currentState, &startState);
    runUntil(at + 31.5);
    EXPECT_TRUE(showingDemo());
}

TEST_F(AttractMode, PlaysSilentlyAndAnyInputEndsItWithNothingElse) {
    const std::function<void()> endings[] = {
        [] { currentState->onKeyboard(' ', 0, 0); },
        [] { currentState->onKeyboard('p', 0, 0); },
        [] { currentState->onSpecial(GLUT_KEY_F1, 0, 0); },
        [] { currentState->onAction(Action::kChoose); },
        [] {
            // The press does nothing yet; the release ends the demo, and is not taken by the
            // title as the click that shows the instructions.
            currentState->onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);
            ASSERT_EQ(currentState, &replayMode);
            currentState->onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
        },
        [] { currentState->onMouse(GLUT_RIGHT_BUTTON, GLUT_UP, 400, 300); },
    };
    SaveData recordsBefore;
    recordsBefore = records.data();
    double at = 0.0;
    for (const auto& ending : endings) {
        at += 31.5;
        runUntil(at);
        ASSERT_TRUE(showingDemo());
        live_mode_test::PlayedSounds sounds;
        at += 20.0;
        runUntil(at);
        ASSERT_TRUE(showingDemo()) << "the demo lasts longer than 20 s";
        EXPECT_GT(replayMode.rules()->sortedCount + 10 - replayMode.rules()->lives, 0)
            << "pieces came down in 20 s of the demo";
        EXPECT_EQ(sounds.take(), live_mode_test::Names{});
        ending();
        EXPECT_EQ(currentState, &startState);
        EXPECT_FALSE(startState.showingInstructions);
    }
    EXPECT_EQ(records.data(), recordsBefore);
}

TEST_F(AttractMode, ABestKeptReplayComesBeforeTheShippedDemoAndItsEndLeadsBack) {
    const TempDir folder;
    keptReplays.open(folder.path());
    RecordedGame game = recordScriptedGame({"Kept", 77, FrameTimes::steady, Inputs::none});
    game.replay.header.gameVersion = liveMode.gameVersion;
    ASSERT_EQ(keptReplays.keepLastGame(game.replay), std::nullopt);

    runUntil(31.5);
    ASSERT_TRUE(showingDemo());
    EXPECT_EQ(replayMode.replay(), game.replay);
    const double seconds = game.replay.end.frames / 60.0;
    runUntil(31.5 + seconds + 1.0);
    EXPECT_EQ(currentState, &startState) << "the demo's game over returns to the title";
}

// Through the shell as in the game: the keys it keeps for itself on other screens end the
// demo like any other, and change no setting; the exit keys still exit.
TEST_F(AttractMode, TheShellsOwnKeysEndTheDemoAndChangeNoSetting) {
    FakeWindowSystem system;
    ShellLoop loop{system};
    runCallbacksOn(&loop);
    SoundLayer::setMuted(false);
    SaveData recordsBefore;
    recordsBefore = records.data();
    struct Press {
        const char* what;
        int modifiers;
        void (*send)();
    };
    const Press presses[] = {
        {"M", 0, [] { keyboardCallback('m', 0, 0); }},
        {"F11", 0, [] { specialCallback(GLUT_KEY_F11, 0, 0); }},
        // Enter and Space choose on the title: here they only end the demo.
        {"Enter", 0, [] { keyboardCallback(13, 0, 0); }},
        {"Space", 0, [] { keyboardCallback(' ', 0, 0); }},
    };
    double at = 0.0;
    for (const Press& press : presses) {
        system.heldModifiers = press.modifiers;
        at += 31.5;
        runUntil(at);
        ASSERT_TRUE(showingDemo()) << press.what;
        press.send();
        EXPECT_EQ(currentState, &startState) << press.what;
        EXPECT_FALSE(startState.showingInstructions) << press.what;
        EXPECT_FALSE(SoundLayer::isMuted()) << press.what;
        EXPECT_TRUE(system.placeRequests.empty()) << press.what << ": no full screen";
    }
    EXPECT_EQ(records.data(), recordsBefore);

    system.heldModifiers = 0;
    runUntil(at + 31.5);
    ASSERT_TRUE(showingDemo());
    keyboardCallback(27, 0, 0);
    EXPECT_EQ(system.exitCodes, std::vector<int>{0}) << "Escape still quits";
    runCallbacksOn(nullptr);
}

}  // namespace
