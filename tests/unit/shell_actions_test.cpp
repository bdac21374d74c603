// Keys through the shell: each screen sees the key and then the action it asks for, by the
// player's keys; Escape goes back from a menu and quits elsewhere; a screen waiting for a key
// gets every key as it is.
#include <GL/freeglut.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_layer.h"
#include "core/state.h"
#include "modes/notice.h"
#include "modes/records.h"
#include "shell/callbacks.h"
#include "shell/shell_loop.h"
#include "support/fake_window_system.h"
#include "support/gl_test_context.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for a screen and writes down each handler call in one shared log, so a test can check
// the order of keys, actions and going back as well as their number. The flags are the answers it
// gives the shell, and a test sets them before pressing a key.
class ActionState final : public State {
public:
    ActionState() : State("a") {}
    void onKeyboard(unsigned char key, int, int) override {
        log.push_back("key " + std::to_string(key));
    }
    void onSpecial(int key, int, int) override { log.push_back("special " + std::to_string(key)); }
    void onAction(Action action) override {
        log.push_back("action " + std::to_string(static_cast<int>(action)));
        // Once raised, quit stays up, so the shell finds the request when it asks after the action
        // has been handled.
        if (action == Action::kChoose && quitsOnChoose) {
            quit = true;
        }
    }
    bool goBack() override {
        // Logged before answering, so a refused request to go back leaves a line too.
        log.emplace_back("back");
        return goesBack;
    }
    bool capturesKeys() const override { return captures; }
    bool quitChosen() const override { return quit; }

    std::vector<std::string> log;
    bool goesBack = false;
    bool captures = false;
    bool quitsOnChoose = false;
    bool quit = false;
};

// Builds the same text as onAction above; change the two together or every expected log fails.
std::string actionLine(Action action) {
    return "action " + std::to_string(static_cast<int>(action));
}

class ShellActionsTest : public ::testing::Test {
protected:
    // Mute, records, notice and the current state are globals that outlive a test. Resetting them
    // here gives each test the default keys and an audible start, whatever ran before.
    void SetUp() override {
        ensureGLContext();
        SoundLayer::setMuted(false);
        records = SaveStore();
        notice = Notice();
        currentState = &mode;
        runCallbacksOn(&loop);
    }
    // Runs before the fixture's members are destroyed, so neither the callbacks nor currentState
    // is left pointing at a dead loop or mode.
    void TearDown() override {
        runCallbacksOn(nullptr);
        currentState = nullptr;
        records = SaveStore();
        notice = Notice();
        SoundLayer::setMuted(false);
    }

    FakeWindowSystem system;
    // Takes system by name, so system has to stay declared above it: members are built in order of
    // declaration.
    ShellLoop loop{system};
    ActionState mode;
};

TEST_F(ShellActionsTest, KeysReachTheScreenWithTheirAction) {
    // The raw key comes first, then its action if it has one: 'W' logs "key 87" and then the up
    // action. 'q' has no action here, so its "key 113" stands alone.
    keyboardCallback('W', 1, 2);
    specialCallback(GLUT_KEY_LEFT, 1, 2);
    keyboardCallback(' ', 1, 2);
    keyboardCallback(13, 1, 2);
    keyboardCallback('\t', 1, 2);
    keyboardCallback('p', 1, 2);
    keyboardCallback('q', 1, 2);
    EXPECT_THAT(
        mode.log,
        ElementsAre("key 87", actionLine(Action::kUp), "special 100", actionLine(Action::kLeft),
                    "key 32", actionLine(Action::kChoose), "key 13", actionLine(Action::kChoose),
                    "key 9", actionLine(Action::kDown), "key 112", actionLine(Action::kPause),
                    "key 113"));
    EXPECT_THAT(system.exitCodes, IsEmpty());
}

TEST_F(ShellActionsTest, TheMuteAndFullScreenKeysWorkOnEveryScreenUnseen) {
    // The empty log at the end shows that the shell uses up these two keys before the screen hears
    // of them.
    keyboardCallback('m', 0, 0);
    EXPECT_TRUE(SoundLayer::isMuted());
    specialCallback(GLUT_KEY_F11, 0, 0);
    EXPECT_FALSE(system.placeRequests.empty()) << "the window went to the full screen";
    EXPECT_THAT(mode.log, IsEmpty());
}

TEST_F(ShellActionsTest, ThePlayersOwnKeysCountAndTheOldOnesNoLonger) {
    records.change([](SaveData& kept) {
        kept.keys[6] = 'n';     // mute
        kept.keys[7] = kKeyF1;  // full screen
        kept.keys[0] = 'i';     // up
    });
    // The replaced keys are now ordinary ones: they reach the screen as 109, 11 and 119, with no
    // action after them.
    keyboardCallback('m', 0, 0);
    specialCallback(GLUT_KEY_F11, 0, 0);
    keyboardCallback('w', 0, 0);
    EXPECT_FALSE(SoundLayer::isMuted());
    EXPECT_TRUE(system.placeRequests.empty());
    EXPECT_THAT(mode.log, ElementsAre("key 109", "special 11", "key 119"));
    mode.log.clear();
    keyboardCallback('n', 0, 0);
    specialCallback(GLUT_KEY_F1, 0, 0);
    keyboardCallback('i', 0, 0);
    // The arrow still means up although the letter for it is now 'i'; changing the letter does not
    // take the arrow away.
    specialCallback(GLUT_KEY_UP, 0, 0);
    EXPECT_TRUE(SoundLayer::isMuted());
    EXPECT_FALSE(system.placeRequests.empty());
    EXPECT_THAT(mode.log, ElementsAre("key 105", actionLine(Action::kUp), "special 101",
                                      actionLine(Action::kUp)));
}

TEST_F(ShellActionsTest, EscapeGoesBackFromAMenuAndQuitsFromAnythingElse) {
    // When the screen accepts, Escape ends there: the log holds "back" but no "key 27", and
    // nothing exits.
    mode.goesBack = true;
    keyboardCallback(27, 0, 0);
    EXPECT_THAT(system.exitCodes, IsEmpty());
    EXPECT_THAT(mode.log, ElementsAre("back"));
    mode.goesBack = false;
    keyboardCallback(27, 0, 0);
    EXPECT_THAT(system.exitCodes, ElementsAre(0));
    // With no current state there is nobody to ask, so Escape has to quit without touching the
    // null pointer. The exit codes add up, hence two zeros.
    currentState = nullptr;
    keyboardCallback(27, 0, 0);
    EXPECT_THAT(system.exitCodes, ElementsAre(0, 0));
}

TEST_F(ShellActionsTest, AScreenWaitingForAKeyGetsEveryKeyAsItIs) {
    // Capturing comes before the shell's own keys and before actions: 'm' and F11 arrive as plain
    // keys, and neither Enter nor the up arrow is followed by an action line.
    mode.captures = true;
    keyboardCallback('m', 0, 0);
    specialCallback(GLUT_KEY_F11, 0, 0);
    keyboardCallback(13, 0, 0);
    specialCallback(GLUT_KEY_UP, 0, 0);
    EXPECT_FALSE(SoundLayer::isMuted());
    EXPECT_TRUE(system.placeRequests.empty());
    EXPECT_THAT(mode.log, ElementsAre("key 109", "special 11", "key 13", "special 101"));
    // Escape still is the shell's, and the quit keys still quit.
    mode.goesBack = true;
    keyboardCallback(27, 0, 0);
    EXPECT_THAT(system.exitCodes, IsEmpty());
    // 17 is Ctrl+Q, as Q is the 17th letter. It quits although the screen still captures keys and
    // would accept going back.
    keyboardCallback(17, 0, 0);
    EXPECT_THAT(system.exitCodes, ElementsAre(0));
}

TEST_F(ShellActionsTest, QuitChosenOnAScreenEndsTheGame) {
    mode.quitsOnChoose = true;
    // 'x' does not lead to the choose action, so quit stays false. Enter does, and the shell exits
    // within that same key press.
    keyboardCallback('x', 0, 0);
    EXPECT_THAT(system.exitCodes, IsEmpty());
    keyboardCallback(13, 0, 0);
    EXPECT_THAT(system.exitCodes, ElementsAre(0));
}

}  // namespace
