// The scores screen: the current mode's table first, left and right through the others, and
// every way back leads to the screen it came from.
#include "modes/scores_state.h"

#include <GL/freeglut.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "live_mode_test_support.h"
#include "modes/replay_files.h"
#include "replay_test_support.h"
#include "support/capture_stdout.h"
#include "support/temp_dir.h"

namespace {

using live_mode_test::LiveModeTest;
using ::testing::ElementsAre;

// Drives the global scores screen through its input handlers and checks the rows, chosen entry,
// prompt and current state that follow. The fixture fills the shared score store with three tables
// and enters the screen from the title, so the title is the state that going back should reach.
// Derived fixtures add the ways back as parameters, or a recorded game whose replay can be
// watched. States, scores and the replay folder are globals, so tests that swap the scores go to
// the title first and then enter the screen again.
class ScoresStateTest : public LiveModeTest {
protected:
    void SetUp() override {
        LiveModeTest::SetUp();
        changeState(&startState);
        // Rush goes in first but the tests expect it last, so the order of the tables on screen is
        // not the order of insertion.
        scores.insert(scoreTableFor("rush", 100), ScoreEntry{"Bo", 9, "2027-01-02", 1u, 61, ""});
        scores.insert(classicFullSpeed(), ScoreEntry{"Ann", 12, "2027-01-01", 2u, 300, ""});
        // An entry without a date: its row must show "-" in that place, as in "2. Cy 4 -".
        scores.insert(classicFullSpeed(), ScoreEntry{"Cy", 4, "", {}, {}, ""});
        scores.insert(scoreTableFor("classic", 50), ScoreEntry{"Di", 30, "2027-01-03", 3u, 90, ""});
        changeState(&scoresState);
    }
    // Works only while the scores screen is current, because leaving it frees tableView.
    std::vector<std::string> rows() const { return scoresState.tableView->rowsText(); }
};

// With three tables, three steps right must end on the first again, and one step left from the
// first must land on the last.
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
    // The store is emptied while the title is current, so the scores screen is entered with
    // nothing in it rather than losing its entries while shown.
    scores = ScoreStore();
    changeState(&scoresState);
    EXPECT_THAT(rows(), ElementsAre("No games yet"));
    scoresState.onDisplay();
    // GL holds an error until it is read, so one raised anywhere in drawing the empty table still
    // shows here.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The act is a plain function pointer, so its lambdas capture nothing and work on the global
// states. The name becomes part of the test's name and must be unique and made of letters, digits
// or underscores.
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
        BackCase{"ChooseOnAnEmptyTable",
                 [] {
                     // Going through the title again keeps it as the state to return to. With no
                     // entry to watch, choosing counts as going back; on an entry without a replay
                     // it stays instead.
                     changeState(&startState);
                     scores = ScoreStore();
                     changeState(&scoresState);
                     scoresState.onAction(Action::kChoose);
                 }},
        BackCase{"Click", [] { scoresState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300); }}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return info.param.name; });

TEST_F(ScoresStateTest, TheTitleMenuOpensItAndItComesBackThereWithItsLineLit) {
    changeState(&startState);
    // Past Mode and Settings.
    for (int i = 0; i < 3; ++i) {
        startState.onAction(Action::kDown);
    }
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

// The counterparts of the ways back: a click counts on the left button's release, so neither its
// press nor the right button's release may leave the screen.
TEST_F(ScoresStateTest, OtherInputStays) {
    scoresState.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);
    scoresState.onMouse(GLUT_RIGHT_BUTTON, GLUT_UP, 400, 300);
    scoresState.onKeyboard('x', 0, 0);
    scoresState.onAction(Action::kPause);
    scoresState.onAction(Action::kUp);
    EXPECT_EQ(currentState, &scoresState);
}

// Watching: up and down choose the entry, choosing plays its replay, which comes back to this
// screen as it was at its end, on Escape or on the pad's back button.
class ScoresWatchTest : public ScoresStateTest {
protected:
    void SetUp() override {
        ScoresStateTest::SetUp();
        changeState(&startState);
        // The base has already entered the scores screen, so the folder and the scores are changed
        // only after the title is current again.
        keptReplays.open(folder.path());
        scores = ScoreStore();
        // The last field names the replay. Ann's id has no file yet, Bo's gets one below, and Old
        // has no id, which gives rows 0, 1 and 2 three different outcomes.
        scores.insert(classicFullSpeed(), ScoreEntry{"Ann", 12, "", {}, {}, "ann"});
        scores.insert(classicFullSpeed(), ScoreEntry{"Bo", 4, "", {}, {}, "bo"});
        scores.insert(classicFullSpeed(), ScoreEntry{"Old", 2, "", {}, {}, ""});
        game = recordScriptedGame({"Watch", 21, FrameTimes::steady, Inputs::strongPlayer});
        std::filesystem::create_directories(folder.file("replays"));
        // An empty optional means the replay was saved; without that file no test could watch row
        // 1.
        ASSERT_EQ(saveReplay(keptReplays.entryPath("bo"), game.replay), std::nullopt);
        // Makes the running version equal to the one in the replay's header, so the two agree when
        // the replay is chosen.
        liveMode.gameVersion = game.replay.header.gameVersion;
        changeState(&scoresState);
    }
    void TearDown() override {
        ScoresStateTest::TearDown();
        // The global store lets go of the folder here, before the TempDir member is destroyed
        // after TearDown.
        keptReplays.open(std::nullopt);
        scores = ScoreStore();
    }
    // A failed ASSERT returns only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop their own test as well.
    void watchBo() {
        scoresState.onAction(Action::kDown);
        ASSERT_EQ(scoresState.chosen, std::size_t{1});
        EXPECT_EQ(scoresState.tableView->marked(), std::size_t{1});
        scoresState.onAction(Action::kChoose);
        ASSERT_EQ(currentState, &replayMode);
    }
    std::string prompt() const {
        return live_mode_test::linesOf(scoresState.promptText.get()).at(0);
    }

    TempDir folder;
    RecordedGame game;
};

TEST_F(ScoresWatchTest, UpAndDownChooseAnEntryRoundTheTable) {
    EXPECT_EQ(scoresState.chosen, std::size_t{0});
    // Three rows: up from 0 wraps to 2, then two steps down go 2 to 0 to 1.
    scoresState.onAction(Action::kUp);
    EXPECT_EQ(scoresState.chosen, std::size_t{2});
    scoresState.onAction(Action::kDown);
    scoresState.onAction(Action::kDown);
    EXPECT_EQ(scoresState.chosen, std::size_t{1});
    EXPECT_EQ(scoresState.tableView->marked(), std::size_t{1});
}

TEST_F(ScoresWatchTest, ChoosingAnEntryPlaysItsReplayAndItsEndComesBackHere) {
    ASSERT_NO_FATAL_FAILURE(watchBo());
    EXPECT_FALSE(replayMode.isDemo());
    EXPECT_EQ(replayMode.replay().header.seed, game.replay.header.seed);
    // To its end at once: each idle pass plays what the frame time covers.
    FrameClock::delta = 1.0f;
    // The cap keeps a replay that never ends from hanging the test; the assertion after the loop
    // then reports it.
    for (int pass = 0; pass < 100000 && !replayMode.over(); ++pass) {
        replayMode.onIdle();
    }
    ASSERT_TRUE(replayMode.over());
    // Playing the recording must arrive at the same count as the game it was made from.
    EXPECT_EQ(replayMode.rules()->sortedCount, game.replay.end.sorted);
    replayMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
    ASSERT_EQ(currentState, &scoresState);
    EXPECT_EQ(scoresState.chosen, std::size_t{1}) << "the same entry, still chosen";
    // Coming back from the replay must not make the replay the state to return to, or this would
    // lead there instead of to the title.
    scoresState.goBack();
    EXPECT_EQ(currentState, &startState) << "and the way back is the one before watching";
}

struct StopCase {
    const char* name;
    void (*stop)();
};

class ScoresWatchStopTest : public ScoresWatchTest,
                            public ::testing::WithParamInterface<StopCase> {};

TEST_P(ScoresWatchStopTest, StoppingMidwayComesBackHere) {
    ASSERT_NO_FATAL_FAILURE(watchBo());
    GetParam().stop();
    EXPECT_EQ(currentState, &scoresState);
    EXPECT_EQ(scoresState.chosen, std::size_t{1});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ScoresWatchStopTest,
    ::testing::Values(StopCase{"Escape",
                               [] { EXPECT_TRUE(replayMode.goBack()) << "the game goes on"; }},
                      StopCase{"PadBack", [] { replayMode.onAction(Action::kBack); }}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// No file, a damaged one, or an entry from before ids: one short line and the screen stays.
TEST_F(ScoresWatchTest, AnEntryWithoutAPlayableReplaySaysSo) {
    // Gives Ann's id a file that begins like a replay but breaks off, so row 0 fails in reading
    // while row 2 has no id to look up.
    std::ofstream(keptReplays.entryPath("ann")) << "chutewise replay 1\ntruncated";
    struct Case {
        std::size_t row;
        bool toldWhy;
    };
    for (const Case c : {Case{0, true}, Case{2, false}}) {
        changeState(&startState);
        changeState(&scoresState);
        scoresState.chosen = c.row;
        CaptureStdout out;
        scoresState.onAction(Action::kChoose);
        EXPECT_EQ(currentState, &scoresState);
        EXPECT_EQ(prompt(), "No replay of this game to watch");
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the output begins with that line. It must for the damaged file and must not for the
        // entry without an id.
        EXPECT_EQ(out.take().rfind("Can't play " + keptReplays.entryPath("ann"), 0) == 0,
                  c.toldWhy);
    }
    // The third case: Bo's id stays in the table but its file is gone, and the prompt is the same.
    std::filesystem::remove(keptReplays.entryPath("bo"));
    changeState(&startState);
    changeState(&scoresState);
    scoresState.chosen = 1;
    scoresState.onAction(Action::kChoose);
    EXPECT_EQ(currentState, &scoresState);
    EXPECT_EQ(prompt(), "No replay of this game to watch");
}

}  // namespace
