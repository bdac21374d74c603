/*
 * Checks which callbacks changeState runs when one mode replaces another, in what order and with
 * what arguments, and what the global currentState holds afterwards. Two recording modes write
 * into one shared log, so its order is the order of calls across both. Tests that care only about
 * a later switch clear the log after the first.
 */
#include "core/state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_state.h"

namespace {

using ::testing::ElementsAre;

class ChangeStateTest : public ::testing::Test {
protected:
    // currentState is a global that outlives each test, so a leftover value would make a first
    // switch look like a second one.
    void SetUp() override { currentState = nullptr; }
    // Runs before the fixture's members are destroyed, so currentState does not go on pointing at
    // a or b.
    void TearDown() override { currentState = nullptr; }

    // Declared ahead of a and b because members are constructed in this order and both are given
    // the log.
    std::vector<std::string> log;
    RecordingState a{"a", log};
    RecordingState b{"b", log};
};

TEST_F(ChangeStateTest, FirstSwitchEntersWithNoPreviousMode) {
    EXPECT_TRUE(changeState(&a));
    EXPECT_EQ(currentState, &a);
    EXPECT_THAT(log, ElementsAre("a.enter(null) current=null"));
}

TEST_F(ChangeStateTest, AsksThenLeavesThenEntersSeeingTheOldMode) {
    changeState(&a);
    log.clear();

    EXPECT_TRUE(changeState(&b));

    EXPECT_EQ(currentState, &b);
    // enter sees the old mode both as its argument and as currentState.
    EXPECT_THAT(log, ElementsAre("a.canLeave(b)", "a.leave(b)", "b.enter(a) current=a"));
}

TEST_F(ChangeStateTest, RefusedLeaveKeepsTheModeAndRunsNothingElse) {
    changeState(&a);
    log.clear();
    a.canLeaveResult = false;

    EXPECT_FALSE(changeState(&b));

    EXPECT_EQ(currentState, &a);
    EXPECT_THAT(log, ElementsAre("a.canLeave(b)"));
}

TEST_F(ChangeStateTest, ResultsOfLeaveAndEnterAreIgnored) {
    changeState(&a);
    // Both hooks report failure, yet the switch returns true and b becomes current.
    a.leaveResult = false;
    b.enterResult = false;
    log.clear();

    EXPECT_TRUE(changeState(&b));

    EXPECT_EQ(currentState, &b);
    EXPECT_THAT(log, ElementsAre("a.canLeave(b)", "a.leave(b)", "b.enter(a) current=a"));
}

TEST_F(ChangeStateTest, SwitchingBackAndForthFollowsEveryStep) {
    changeState(&a);
    changeState(&b);
    changeState(&a);

    EXPECT_EQ(currentState, &a);
    EXPECT_THAT(log, ElementsAre("a.enter(null) current=null", "a.canLeave(b)", "a.leave(b)",
                                 "b.enter(a) current=a", "b.canLeave(a)", "b.leave(a)",
                                 "a.enter(b) current=b"));
}

// A mode that keeps the base behaviour is switched to and away from like any other, and no
// input it is given switches the mode by itself.
TEST_F(ChangeStateTest, BaseModeLetsSwitchesThroughAndInputSwitchesNothing) {
    // Has no log, so its own callbacks are missing from the expected list. The final switch to b
    // also keeps currentState from pointing at this local after the test body ends.
    State plain("plain");
    changeState(&a);
    EXPECT_TRUE(changeState(&plain));
    EXPECT_EQ(currentState, &plain);
    plain.onDisplay();
    plain.onIdle();
    plain.onMouse(0, 1, 10, 20);
    plain.onMotion(1, 2);
    plain.onPassiveMotion(1, 2);
    plain.onKeyboard('a', 1, 2);
    plain.onKeyboardUp('a', 1, 2);
    plain.onSpecial(4, 1, 2);
    plain.onSpecialUp(4, 1, 2);
    plain.onWindowStatus(0);
    EXPECT_EQ(currentState, &plain);

    EXPECT_TRUE(changeState(&b));
    EXPECT_EQ(currentState, &b);
    EXPECT_THAT(log, ElementsAre("a.enter(null) current=null", "a.canLeave(plain)",
                                 "a.leave(plain)", "b.enter(plain) current=plain"));
}

}  // namespace
