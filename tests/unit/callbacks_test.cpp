#include "shell/callbacks.h"

#include <GL/freeglut.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/frame_clock.h"
#include "core/state.h"
#include "recording_state.h"
#include "shell/glut_window_system.h"
#include "shell/shell_loop.h"
#include "support/fake_clock_source.h"
#include "support/fake_window_system.h"
#include "support/gl_readback.h"
#include "support/gl_test_context.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Where what the start leaves for later says that it ran.
std::vector<std::string>* startRestLog = nullptr;
void recordStartRest() {
    startRestLog->push_back("start rest");
}
// And how many exits the window system had seen by then.
const std::vector<int>* exitsSoFar = nullptr;

// The callbacks run on a shell loop over a window system that only keeps what it was asked.
class CallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        runCallbacksOn(&loop);
        currentState = &mode;
        startRestLog = &log;
    }
    void TearDown() override {
        currentState = nullptr;
        runCallbacksOn(nullptr);
    }

    FakeWindowSystem system;
    ShellLoop loop{system};
    std::vector<std::string> log;
    RecordingState mode{"m", log};
};

// One GLUT event, the modifiers held while it arrives and what the mode must receive.
struct ForwardCase {
    const char* name;
    int modifiers;
    void (*send)();
    // The log line expected from RecordingState, with GLUT constants as numbers: a left button
    // release is onMouse(0,1,...) because the button is 0 and the state GLUT_UP is 1.
    const char* received;
};

// GoogleTest uses this to print a failing parameter, which then shows as its name.
std::ostream& operator<<(std::ostream& out, const ForwardCase& c) {
    return out << c.name;
}

class ForwardingTest : public CallbacksTest, public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(ForwardingTest, PassesGlutArgumentsUnchangedToExactlyOneOperation) {
    system.heldModifiers = GetParam().modifiers;
    GetParam().send();
    EXPECT_THAT(log, ElementsAre(GetParam().received));
    EXPECT_THAT(system.exitCodes, IsEmpty());
}

// What the player does before the first frame may lead to what the start left for later, so
// that is done first, once. The window being shown or hidden is no act of the player's: it
// comes before every first frame, and must not hold it up.
TEST_P(ForwardingTest, FinishesTheStartFirstWhenThePlayerActsBeforeTheFirstFrame) {
    const bool windowEvent = std::string(GetParam().name).rfind("Window", 0) == 0;
    loop.leaveForAfterFirstFrame(recordStartRest);
    system.heldModifiers = GetParam().modifiers;
    GetParam().send();
    GetParam().send();
    if (windowEvent) {
        EXPECT_THAT(log, ElementsAre(GetParam().received, GetParam().received));
    } else {
        EXPECT_THAT(log, ElementsAre("start rest", GetParam().received, GetParam().received));
    }
}

TEST_P(ForwardingTest, DoesNothingWithoutAMode) {
    currentState = nullptr;
    system.heldModifiers = GetParam().modifiers;
    GetParam().send();
    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(system.exitCodes, IsEmpty());
}

// These cases mark the edges of the special keys. The letter q arrives as 113 and is forwarded
// even with Ctrl held, since the exit goes by code 17. F4 needs Alt to exit, and Enter needs Alt
// to switch full screen. Code 255 must reach the mode as 255; read as a signed char it would turn
// into -1.
INSTANTIATE_TEST_SUITE_P(
    Table, ForwardingTest,
    ::testing::Values(
        ForwardCase{"LeftRelease", 0, [] { mouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 17, 599); },
                    "m.onMouse(0,1,17,599)"},
        ForwardCase{"RightPressOutside", 0,
                    [] { mouseCallback(GLUT_RIGHT_BUTTON, GLUT_DOWN, -5, 10000); },
                    "m.onMouse(2,0,-5,10000)"},
        ForwardCase{"Drag", 0, [] { motionCallback(-3, 700); }, "m.onMotion(-3,700)"},
        ForwardCase{"Hover", 0, [] { passiveMotionCallback(400, 300); },
                    "m.onPassiveMotion(400,300)"},
        ForwardCase{"LetterKey", 0, [] { keyboardCallback('a', 5, 6); }, "m.onKeyboard(97,5,6)"},
        ForwardCase{"PlainQ", GLUT_ACTIVE_CTRL, [] { keyboardCallback('q', 5, 6); },
                    "m.onKeyboard(113,5,6)"},
        ForwardCase{"CtrlD", GLUT_ACTIVE_CTRL, [] { keyboardCallback(4, 0, 0); },
                    "m.onKeyboard(4,0,0)"},
        ForwardCase{"HighKeyStaysUnsigned", 0, [] { keyboardCallback(255, 1, 1); },
                    "m.onKeyboard(255,1,1)"},
        // Releasing an exit key is an ordinary key event.
        ForwardCase{"EscapeUp", 0, [] { keyboardUpCallback(27, 1, 2); }, "m.onKeyboardUp(27,1,2)"},
        ForwardCase{"CtrlQUp", GLUT_ACTIVE_CTRL, [] { keyboardUpCallback(17, 3, 4); },
                    "m.onKeyboardUp(17,3,4)"},
        ForwardCase{"F4WithoutModifiers", 0, [] { specialCallback(GLUT_KEY_F4, 7, 8); },
                    "m.onSpecial(4,7,8)"},
        ForwardCase{"F4WithCtrlShift", GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT,
                    [] { specialCallback(GLUT_KEY_F4, 7, 8); }, "m.onSpecial(4,7,8)"},
        ForwardCase{"AltF3", GLUT_ACTIVE_ALT, [] { specialCallback(GLUT_KEY_F3, 1, 2); },
                    "m.onSpecial(3,1,2)"},
        ForwardCase{"AltLeftArrow", GLUT_ACTIVE_ALT, [] { specialCallback(GLUT_KEY_LEFT, 1, 2); },
                    "m.onSpecial(100,1,2)"},
        ForwardCase{"AltF4Up", GLUT_ACTIVE_ALT, [] { specialUpCallback(GLUT_KEY_F4, 9, 10); },
                    "m.onSpecialUp(4,9,10)"},
        // Enter alone, or with Ctrl, is an ordinary key; so is releasing F11.
        ForwardCase{"Enter", 0, [] { keyboardCallback(13, 1, 2); }, "m.onKeyboard(13,1,2)"},
        ForwardCase{"CtrlEnter", GLUT_ACTIVE_CTRL, [] { keyboardCallback(13, 1, 2); },
                    "m.onKeyboard(13,1,2)"},
        ForwardCase{"AltP", GLUT_ACTIVE_ALT, [] { keyboardCallback('p', 1, 2); },
                    "m.onKeyboard(112,1,2)"},
        ForwardCase{"F11Up", 0, [] { specialUpCallback(GLUT_KEY_F11, 3, 4); },
                    "m.onSpecialUp(11,3,4)"},
        ForwardCase{"AltF12", GLUT_ACTIVE_ALT, [] { specialCallback(GLUT_KEY_F12, 1, 2); },
                    "m.onSpecial(12,1,2)"},
        ForwardCase{"WindowHidden", 0, [] { windowStatusCallback(GLUT_HIDDEN); },
                    "m.onWindowStatus(0)"},
        ForwardCase{"WindowShown", 0, [] { windowStatusCallback(GLUT_FULLY_RETAINED); },
                    "m.onWindowStatus(1)"}),
    [](const ::testing::TestParamInfo<ForwardCase>& info) { return info.param.name; });

// A key the shell catches for itself (exit, full screen), sent with these modifiers held.
struct ShellKeyCase {
    const char* name;
    int modifiers;
    void (*send)();
};

std::ostream& operator<<(std::ostream& out, const ShellKeyCase& c) {
    return out << c.name;
}

// The second parameter runs the key with no mode at all.
class ExitKeyTest : public CallbacksTest,
                    public ::testing::WithParamInterface<std::tuple<ShellKeyCase, bool>> {};

TEST_P(ExitKeyTest, ExitsWithZeroBeforeTheModeSeesTheKey) {
    const ShellKeyCase& c = std::get<0>(GetParam());
    if (std::get<1>(GetParam())) {
        currentState = nullptr;
    }
    system.heldModifiers = c.modifiers;
    c.send();
    EXPECT_THAT(system.exitCodes, ElementsAre(0));
    EXPECT_THAT(log, IsEmpty());
}

constexpr int kAllModifiers = GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT;

INSTANTIATE_TEST_SUITE_P(
    Table, ExitKeyTest,
    ::testing::Combine(
        ::testing::Values(
            ShellKeyCase{"Escape", 0, [] { keyboardCallback(27, 10, 20); }},
            ShellKeyCase{"ShiftEscape", GLUT_ACTIVE_SHIFT, [] { keyboardCallback(27, 10, 20); }},
            ShellKeyCase{"AltEscape", GLUT_ACTIVE_ALT, [] { keyboardCallback(27, 10, 20); }},
            ShellKeyCase{"CtrlQ", GLUT_ACTIVE_CTRL, [] { keyboardCallback(17, 10, 20); }},
            ShellKeyCase{"Key17WithEverything", kAllModifiers, [] { keyboardCallback(17, 0, 0); }},
            ShellKeyCase{"Key17Alone", 0, [] { keyboardCallback(17, 0, 0); }},
            ShellKeyCase{"AltF4", GLUT_ACTIVE_ALT, [] { specialCallback(GLUT_KEY_F4, 10, 20); }},
            ShellKeyCase{"CtrlAltF4", GLUT_ACTIVE_ALT | GLUT_ACTIVE_CTRL,
                         [] { specialCallback(GLUT_KEY_F4, 10, 20); }},
            ShellKeyCase{"EverythingF4", kAllModifiers,
                         [] { specialCallback(GLUT_KEY_F4, 0, 0); }}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ShellKeyCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "NoMode" : "");
    });

TEST_F(CallbacksTest, TheCloseButtonExitsWithZeroLikeTheExitKeys) {
    closeCallback();
    EXPECT_THAT(system.exitCodes, ElementsAre(0));
    EXPECT_THAT(log, IsEmpty());
}

// Closed before the first frame: the start is finished, so its held lines are said, first.
TEST_F(CallbacksTest, TheCloseButtonFinishesTheStartBeforeTheExit) {
    exitsSoFar = &system.exitCodes;
    loop.leaveForAfterFirstFrame([] {
        recordStartRest();
        startRestLog->push_back("exits so far: " + std::to_string(exitsSoFar->size()));
    });
    closeCallback();
    EXPECT_THAT(log, ElementsAre("start rest", "exits so far: 0"));
    EXPECT_THAT(system.exitCodes, ElementsAre(0));
}

// Before main hands the callbacks a loop (and after it takes it back) an event goes nowhere.
TEST_F(CallbacksTest, WithoutALoopNoEventReachesTheModeOrEndsTheProcess) {
    runCallbacksOn(nullptr);
    loop.leaveForAfterFirstFrame(recordStartRest);
    system.heldModifiers = GLUT_ACTIVE_ALT;
    keyboardCallback(27, 0, 0);
    specialCallback(GLUT_KEY_F4, 0, 0);
    specialCallback(GLUT_KEY_F11, 0, 0);
    mouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 1, 2);
    closeCallback();
    idleCallback();
    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(system.exitCodes, IsEmpty());
    EXPECT_THAT(system.placeRequests, IsEmpty());
    EXPECT_EQ(system.redisplays, 0);
}

class FullScreenKeyTest : public CallbacksTest, public ::testing::WithParamInterface<ShellKeyCase> {
protected:
    void SetUp() override {
        CallbacksTest::SetUp();
        system.place = {10, 20, 800, 600};
    }
};

TEST_P(FullScreenKeyTest, SwitchesBeforeTheModeSeesTheKey) {
    system.heldModifiers = GetParam().modifiers;
    GetParam().send();
    EXPECT_TRUE(loop.fullScreen().isOn());
    EXPECT_THAT(system.placeRequests, ElementsAre("place", "fill"));
    GetParam().send();
    EXPECT_FALSE(loop.fullScreen().isOn());
    EXPECT_THAT(system.placeRequests, ElementsAre("place", "fill", "restore 10,20 800x600"));
    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(system.exitCodes, IsEmpty());

    // Without a mode the key works all the same.
    currentState = nullptr;
    GetParam().send();
    EXPECT_TRUE(loop.fullScreen().isOn());
}

INSTANTIATE_TEST_SUITE_P(
    Table, FullScreenKeyTest,
    ::testing::Values(ShellKeyCase{"F11", 0, [] { specialCallback(GLUT_KEY_F11, 5, 6); }},
                      ShellKeyCase{"ShiftF11", GLUT_ACTIVE_SHIFT,
                                   [] { specialCallback(GLUT_KEY_F11, 5, 6); }},
                      ShellKeyCase{"AltEnter", GLUT_ACTIVE_ALT, [] { keyboardCallback(13, 5, 6); }},
                      ShellKeyCase{"CtrlAltEnter", GLUT_ACTIVE_ALT | GLUT_ACTIVE_CTRL,
                                   [] { keyboardCallback(13, 5, 6); }}),
    [](const ::testing::TestParamInfo<ShellKeyCase>& info) { return info.param.name; });

// Exits the way the game does; the rest stays fake.
class RealExitSystem final : public FakeWindowSystem {
public:
    void exitProcess(int code) override { GlutWindowSystem().exitProcess(code); }
};

// The real exit path ends the process with status 0.
class RealExitTest : public CallbacksTest {
protected:
    void SetUp() override {
        CallbacksTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        runCallbacksOn(&realLoop);
    }

    RealExitSystem realSystem;
    ShellLoop realLoop{realSystem};
};

TEST_F(RealExitTest, EscapeEndsTheProcessWithZero) {
    EXPECT_EXIT(keyboardCallback(27, 0, 0), ::testing::ExitedWithCode(0), "");
}

TEST_F(RealExitTest, CtrlQEndsTheProcessWithZero) {
    EXPECT_EXIT(keyboardCallback(17, 0, 0), ::testing::ExitedWithCode(0), "");
}

TEST_F(RealExitTest, TheCloseButtonEndsTheProcessWithZero) {
    EXPECT_EXIT(closeCallback(), ::testing::ExitedWithCode(0), "");
}

TEST_F(RealExitTest, AltF4EndsTheProcessWithZero) {
    realSystem.heldModifiers = GLUT_ACTIVE_ALT;
    EXPECT_EXIT(specialCallback(GLUT_KEY_F4, 0, 0), ::testing::ExitedWithCode(0), "");
}

// Display and idle need the window's context.
class FrameCallbacksTest : public CallbacksTest {
protected:
    void SetUp() override {
        // The context comes before any GL call, and the matrix mode is set last so that pushes,
        // pops and the hook's transforms all act on the model-view stack.
        ensureGLContext();
        CallbacksTest::SetUp();
        glMatrixMode(GL_MODELVIEW);
    }
};

using Matrix = std::array<float, 16>;

Matrix modelview() {
    return readMatrix(GL_MODELVIEW_MATRIX);
}
int modelviewDepth() {
    return glInteger(GL_MODELVIEW_STACK_DEPTH);
}

// What a drawing mode found when its onDisplay began.
struct FrameStart {
    Matrix matrix{};
    int depth = 0;
    std::array<unsigned char, 3> centre{};
    float centreDepth = 0.0f;
};
std::vector<FrameStart> frames;

// Looks at the fresh frame, then leaves a mess in the model-view matrix.
void inspectAndMoveMatrix() {
    FrameStart start;
    start.matrix = modelview();
    start.depth = modelviewDepth();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(400, 300, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, start.centre.data());
    glReadPixels(400, 300, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &start.centreDepth);
    frames.push_back(start);
    // Leaves the matrix changed on purpose. If displayCallback did not restore it, the second
    // frame would start from this transform.
    glTranslatef(100.0f, -50.0f, 3.0f);
    glRotatef(30.0f, 0.0f, 0.0f, 1.0f);
    glScalef(2.0f, 2.0f, 2.0f);
}

TEST_F(FrameCallbacksTest, DisplayClearsAndKeepsTheModeMatrixInsideTheFrame) {
    // Dirty colour and depth, then the game's clear values.
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    // The buffers are really filled with green and depth 0.25, and then the clear values are
    // changed without clearing. If displayCallback skipped its clear, the hook would read those
    // leftovers instead of grey and 1.0.
    glClearDepth(0.25);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClearDepth(1.0);

    // A global list, so entries from an earlier run have to go before the size is checked.
    frames.clear();
    mode.displayHook = inspectAndMoveMatrix;
    const Matrix base = modelview();
    const int depth = modelviewDepth();

    displayCallback();
    displayCallback();

    EXPECT_THAT(log, ElementsAre("m.onDisplay()", "m.onDisplay()"));
    ASSERT_EQ(frames.size(), 2u);
    for (const FrameStart& frame : frames) {
        // Every frame starts from the base transform, one level deeper.
        EXPECT_EQ(frame.matrix, base);
        // One level deeper inside the frame shows a push before the mode draws; the equal depth
        // after both frames shows the matching pop.
        EXPECT_EQ(frame.depth, depth + 1);
        // The clear colour 0.5 is 127.5 out of 255, so 128 with a margin of 2 accepts rounding
        // either way.
        EXPECT_NEAR(frame.centre[0], 128, 2);
        EXPECT_NEAR(frame.centre[1], 128, 2);
        EXPECT_NEAR(frame.centre[2], 128, 2);
        EXPECT_EQ(frame.centreDepth, 1.0f);
    }
    EXPECT_EQ(modelview(), base);
    EXPECT_EQ(modelviewDepth(), depth);
}

// The window's own events and the passes before the first frame leave the rest of the start
// for later; the first frame, once swapped, runs it, and only once.
TEST_F(FrameCallbacksTest, TheStartIsFinishedOnceTheFirstFrameIsSwapped) {
    loop.leaveForAfterFirstFrame(recordStartRest);
    reshapeWindowCallback(800, 600);
    windowStatusCallback(GLUT_FULLY_RETAINED);
    idleCallback();
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("start rest")));

    log.clear();
    displayCallback();
    displayCallback();
    EXPECT_THAT(log, ElementsAre("m.onDisplay()", "start rest", "m.onDisplay()"));
}

TEST_F(FrameCallbacksTest, DisplayWithoutAModeStillBalancesTheMatrixStack) {
    currentState = nullptr;
    const Matrix base = modelview();
    const int depth = modelviewDepth();
    displayCallback();
    EXPECT_EQ(modelview(), base);
    EXPECT_EQ(modelviewDepth(), depth);
    // An unmatched pop or an overfull stack would leave a GL error behind, even where the depth
    // looks right.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Clock sources scripted for one 16 ms frame after set-up.
class ScriptedClock final : public StandInClockSource {
public:
    int64_t counterFrequency() override { return 1000; }
    int64_t counterNow() override {
        if (readings.empty()) {
            ADD_FAILURE() << "clock read more often than expected";
            return 0;
        }
        const int64_t value = readings.front();
        readings.pop_front();
        return value;
    }
    int elapsedMilliseconds() override { return 5; }

    std::deque<int64_t> readings{100, 116, 120};
};

std::vector<float> deltasSeen;
void recordDelta() {
    // Copies the step at the moment the mode is called. If the clock ticked after the mode, the
    // stale value would show up here.
    deltasSeen.push_back(FrameClock::delta);
}

class IdleCallbackTest : public FrameCallbacksTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FrameCallbacksTest::SetUp();
        deltasSeen.clear();
        mode.idleHook = recordDelta;
        if (GetParam()) {
            currentState = nullptr;
        }
    }

    ScriptedClock clock;
};

TEST_P(IdleCallbackTest, TicksTheClockOnceBeforeTheMode) {
    const bool noMode = GetParam();
    idleCallback();
    EXPECT_EQ(FrameClock::delta, 0.016f);
    idleCallback();
    EXPECT_EQ(FrameClock::delta, 0.004f);
    EXPECT_TRUE(clock.readings.empty());

    if (noMode) {
        EXPECT_THAT(log, IsEmpty());
    } else {
        EXPECT_THAT(log, ElementsAre("m.onIdle()", "m.onIdle()"));
        // The mode advances by the step measured in the same pass.
        EXPECT_THAT(deltasSeen, ElementsAre(0.016f, 0.004f));
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutMode, IdleCallbackTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "NoMode" : "Mode";
                         });

}  // namespace
