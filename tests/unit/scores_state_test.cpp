// The scores screen: the current mode's table first, left and right through the others, and
// every way back leads to the screen it came from.
#include "modes/scores_state.h"

#include <GL/freeglut.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "live_mode_test_support.h"

namespace {

using live_mode_test::LiveModeTest;
using ::testing::ElementsAre;

class ScoresStateTest : public LiveModeTest {
protected:
    void SetUp() override {
        LiveModeTest::SetUp();
        changeState(&startState);
        scores.insert(scoreTableFor("rush", 100), ScoreEntry{"Bo", 9, "2027-01-02", 1u, 61, ""});
        scores.insert(classicFullSpeed(), ScoreEntry{"Ann", 12, "2027-01-01", 2u, 300, ""});
        scores.insert(classicFullSpeed(), ScoreEntry{"Cy", 4, "", {}, {}, ""});
        scores.insert(scoreTableFor("classic", 50), ScoreEntry{"Di", 30, "2027-01-03", 3u, 90, ""});
        changeState(&scoresState);
    }
    std::vector<std::string> rows() const { return scoresState.tableView->rowsText(); }
};

TEST_F(ScoresStateTest, ShowsThisModesTableFirstThenTheOthersInTurn) {
    EXPECT_THAT(rows(), ElementsAre("1. Ann 12 2027-01-01", "2. Cy 4 -"));
    EXPECT_EQ(ScoresState::titleOf(scoresState.keys[0]), "Classic");
    scoresState.onAction(Action::kRight);
    EXPECT_EQ(ScoresState::titleOf(scoresState.keys[scoresState.shown]), "Classic 50 %");
    EXPECT_THAT(rows(), ElementsAre("1. Di 30 2027-01-03"));
    scoresState.onAction(Action::kRight);
    EXPECT_THAT(rows(), ElementsAre("1. Bo 9 2027-01-02"));
    scoresState.onAction(Action::kRight);
    EXPECT_THAT(rows(), ElementsAre("1. Ann 12 2027-01-01", "2. Cy 4 -")) << "round again";
    scoresState.onAction(Action::kLeft);
    EXPECT_THAT(rows(), ElementsAre("1. Bo 9 2027-01-02"));
}

TEST_F(ScoresStateTest, AnEmptyTableSaysSo) {
    changeState(&startState);
    scores = ScoreStore();
    changeState(&scoresState);
    EXPECT_THAT(rows(), ElementsAre("No games yet"));
    scoresState.onDisplay();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

struct BackCase {
    const char* name;
    void (*act)();
};

class ScoresBackTest : public ScoresStateTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(ScoresBackTest, GoesBackToTheScreenItCameFrom) {
    GetParam().act();
    EXPECT_EQ(currentState, &startState);
    EXPECT_EQ(scoresState.tableView.get(), nullptr) << "left, and its texts freed";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ScoresBackTest,
    ::testing::Values(
        BackCase{"Escape", [] { EXPECT_TRUE(scoresState.goBack()) << "the game goes on"; }},
        BackCase{"PadBack", [] { scoresState.onAction(Action::kBack); }},
        BackCase{"Choose", [] { scoresState.onAction(Action::kChoose); }},
        BackCase{"Click", [] { scoresState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300); }}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return info.param.name; });

TEST_F(ScoresStateTest, TheTitleMenuOpensItAndItComesBackThereWithItsLineLit) {
    changeState(&startState);
    startState.onAction(Action::kDown);
    startState.onAction(Action::kDown);
    startState.onAction(Action::kChoose);
    ASSERT_EQ(currentState, &scoresState);
    scoresState.onAction(Action::kBack);
    ASSERT_EQ(currentState, &startState);
    EXPECT_EQ(startState.menu.entries()[static_cast<std::size_t>(startState.menu.chosen)].label,
              "Scores");
}

// The game-over screen has no game to go back to: the way back leads to the title.
TEST_F(ScoresStateTest, EnteredFromTheGameOverScreenGoesBackToTheTitle) {
    changeState(&endState);
    changeState(&scoresState);
    scoresState.goBack();
    EXPECT_EQ(currentState, &startState);
}

TEST_F(ScoresStateTest, OtherInputStays) {
    scoresState.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);
    scoresState.onMouse(GLUT_RIGHT_BUTTON, GLUT_UP, 400, 300);
    scoresState.onKeyboard('x', 0, 0);
    scoresState.onAction(Action::kPause);
    scoresState.onAction(Action::kUp);
    EXPECT_EQ(currentState, &scoresState);
}

}  // namespace
