// The top ten on the game-over screen: a game that made it is entered at once and its name
// asked, the best is announced only when this game took first place in the table as saved
// now (another window may have raised it), and the name typed is kept for the entry and for
// the next game.
#include <GL/freeglut.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/save_location.h"
#include "live_mode_test_support.h"
#include "support/temp_dir.h"

namespace {

using live_mode_test::addPiece;
using live_mode_test::frame;
using live_mode_test::linesOf;
using live_mode_test::LiveModeTest;
using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A file that cannot be opened reads as an empty string, so a comparison with expected contents
// also fails when the file is missing.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kEnter = 13;

class EndStateScoresTest : public LiveModeTest {
protected:
    // Scores kept in a folder of this test; the file holds text when it is given.
    void keepScores(const std::string& text = "") {
        std::filesystem::create_directories(folder);
        if (!text.empty()) {
            std::ofstream(path) << text;
        }
        CaptureStdout quiet;
        scores.open(folder, 0);
    }

    // Every write renames a new file into place.
    static ino_t inodeOf(const std::string& file) {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    // Ends the live game with the given count.
    void endGameWith(int sorted) {
        // The piece added below is lost and takes the only life, so the game ends in this one
        // frame with the count exactly as set here.
        liveMode.sortedCount = sorted;
        liveMode.lives = 1;
        addPiece(1, -200.0f, -260.0f);
        frame(kEnterSeconds);
        ASSERT_EQ(currentState, &endState);
    }

    void type(const std::string& keys) {
        for (const char c : keys) {
            endState.onKeyboard(static_cast<unsigned char>(c), 0, 0);
        }
    }

    // A click once the guard is over: the next game starts.
    void playAgain() {
        FrameClock::seconds = kEnterSeconds + 10;
        endState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
        ASSERT_EQ(currentState, &liveMode);
    }

    std::vector<std::string> rows() const { return endState.tableView->rowsText(); }

    TempDir dir;
    const std::string folder = dir.file("chutewise");
    const std::string path = scoresFilePath(folder);
};

const char* const kTwenty = "version=1\nclassic.100.1=20 2026-12-31 5 300 Ann\nname=Zed\n";

TEST_F(EndStateScoresTest, ACountBelowTheTopEntersBelowItAndAsksTheName) {
    keepScores(kTwenty);
    endGameWith(7);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 7", "pieces of mail", "Best: 20"));
    EXPECT_TRUE(endState.askingName());
    EXPECT_EQ(endState.tableView->marked(), std::size_t{1});
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[0], "1. Ann 20 2026-12-31");
    EXPECT_THAT(rows()[1], HasSubstr("2. Zed 7 ")) << "filled with the last name typed";
    // Kept at once, so a window closed while the name is typed loses no game.
    EXPECT_THAT(readAll(path), HasSubstr("classic.100.2=7 "));
}

TEST_F(EndStateScoresTest, EqualingTheTopIsNoNewBestAndComesAfterIt) {
    keepScores("version=1\nclassic.100.1=7 2026-12-31 5 300 Ann\n");
    endGameWith(7);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 7", "pieces of mail", "Best: 7"));
    EXPECT_EQ(endState.tableView->marked(), std::size_t{1});
}

TEST_F(EndStateScoresTest, ANewBestIsAnnouncedSavedAndShownInTheNextGame) {
    keepScores(kTwenty);
    endGameWith(21);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 21", "pieces of mail", "New best: 21"));
    EXPECT_EQ(endState.tableView->marked(), std::size_t{0});
    playAgain();
    EXPECT_THAT(linesOf(liveMode.bestText.get()), ElementsAre("Best: 21"));
}

TEST_F(EndStateScoresTest, AGameThatSortedNothingEntersNothingAndWritesNothing) {
    keepScores();
    endGameWith(0);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 0", "pieces of mail", "Best: 0"));
    EXPECT_FALSE(endState.askingName());
    EXPECT_THAT(rows(), ElementsAre("No games yet"));
    EXPECT_FALSE(std::filesystem::exists(path));

    playAgain();
    endGameWith(1);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 1", "piece of mail", "New best: 1"));
    EXPECT_TRUE(endState.askingName());
}

TEST_F(EndStateScoresTest, AFullTableOfBetterGamesAsksNoName) {
    std::string text = "version=1\n";
    for (int place = 1; place <= 10; ++place) {
        text +=
            "classic.100." + std::to_string(place) + "=5 - - - P" + std::to_string(place) + "\n";
    }
    keepScores(text);
    const ino_t before = inodeOf(path);
    endGameWith(5);
    EXPECT_FALSE(endState.askingName()) << "an equal count comes after all ten";
    EXPECT_EQ(endState.tableView->marked(), std::nullopt);
    EXPECT_EQ(rows().size(), 10u);
    EXPECT_EQ(inodeOf(path), before) << "nothing changed, nothing written";
}

// Another window sharing the file entered a better game after this one read it.
TEST_F(EndStateScoresTest, AnotherWindowsBetterGameIsKeptAndNotClaimedAsBeaten) {
    keepScores(kTwenty);
    ScoreStore otherWindow;
    otherWindow.open(folder, 0);
    otherWindow.insert(classicFullSpeed(), ScoreEntry{"Bo", 30, "2027-01-02", 9u, 400, ""});

    endGameWith(25);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 25", "pieces of mail", "Best: 30"));
    EXPECT_EQ(endState.tableView->marked(), std::size_t{1});
    const std::string kept = readAll(path);
    EXPECT_THAT(kept, HasSubstr("classic.100.1=30 2027-01-02 9 400 - Bo\n"));
    EXPECT_THAT(kept, HasSubstr("classic.100.2=25 "));
    EXPECT_THAT(kept, HasSubstr("classic.100.3=20 2026-12-31 5 300 - Ann\n"));
}

TEST_F(EndStateScoresTest, TheNameTypedIsKeptForTheEntryAndOfferedNextTime) {
    keepScores(kTwenty);
    liveMode.seed = 1234;
    endGameWith(7);
    type(std::string(3, static_cast<char>(kBackspace)) + "Mia m=");
    EXPECT_EQ(endState.nameEntry->text(), "Mia m") << "'=' is no letter of a name";
    EXPECT_THAT(rows()[1], HasSubstr("2. Mia m 7 "));
    type(std::string(1, static_cast<char>(kEnter)));
    EXPECT_FALSE(endState.askingName());
    EXPECT_EQ(endState.tableView->marked(), std::size_t{1}) << "still marked once kept";

    const std::string kept = readAll(path);
    EXPECT_THAT(kept, ContainsRegex(" 1234 0 classic-100-[0-9]{8}-[0-9]{6} Mia m\n"));
    EXPECT_THAT(kept, HasSubstr("name=Mia m\n"));
    EXPECT_THAT(kept, Not(HasSubstr("Zed")));

    // A new run reads the name back and offers it for the next game.
    scores = ScoreStore();
    keepScores();
    playAgain();
    endGameWith(3);
    EXPECT_EQ(endState.nameEntry->text(), "Mia m");
}

// The second click of the restart keeps the name as typed so far.
TEST_F(EndStateScoresTest, TheClickThatPlaysAgainKeepsTheNameTyped) {
    keepScores(kTwenty);
    endGameWith(7);
    type(std::string(3, static_cast<char>(kBackspace)) + "Kim");
    endState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
    EXPECT_EQ(currentState, &endState) << "inside the guard";
    EXPECT_TRUE(endState.askingName());
    playAgain();
    EXPECT_THAT(readAll(path), HasSubstr("classic.100.2=7 "));
    EXPECT_THAT(readAll(path), HasSubstr(" Kim\nname=Kim\n"));
}

TEST_F(EndStateScoresTest, AnEmptyNameKeepsTheOneTheEntryHad) {
    keepScores(kTwenty);
    endGameWith(7);
    type(std::string(5, static_cast<char>(kBackspace)) + "\r");
    EXPECT_FALSE(endState.askingName());
    EXPECT_THAT(readAll(path), HasSubstr("classic.100.2=7 "));
    EXPECT_THAT(readAll(path), HasSubstr(" Zed\n"));
}

// A pad spells the name with the letter picker and chooses to keep it.
TEST_F(EndStateScoresTest, APadPicksTheLettersAndChoosesTheName) {
    keepScores(kTwenty);
    endGameWith(7);
    // "Zed": back onto "d", then onto "e", which becomes "f", then done.
    endState.onAction(Action::kLeft);
    endState.onAction(Action::kLeft);
    endState.onAction(Action::kDown);
    EXPECT_EQ(endState.nameEntry->text(), "Zfd");
    endState.onAction(Action::kChoose);
    EXPECT_FALSE(endState.askingName());
    EXPECT_THAT(readAll(path), HasSubstr(" Zfd\nname=Zfd\n"));
}

// While the name is asked every key is the player's (M types an m, it does not mute); once the
// name is kept the keys work as everywhere.
TEST_F(EndStateScoresTest, TheScreenTakesEveryKeyOnlyWhileTheNameIsAsked) {
    keepScores(kTwenty);
    endGameWith(7);
    EXPECT_TRUE(endState.capturesKeys());
    endState.confirmName();
    EXPECT_FALSE(endState.capturesKeys());
}

// Once the name is kept, choosing (Enter, Space, the pad's button) plays again after the
// guard; while it is asked, choosing keeps the name and nothing more.
TEST_F(EndStateScoresTest, ChooseKeepsTheNameFirstAndPlaysAgainAfter) {
    keepScores(kTwenty);
    endGameWith(7);
    FrameClock::seconds = kEnterSeconds + 10;
    endState.onAction(Action::kChoose);
    EXPECT_FALSE(endState.askingName());
    EXPECT_EQ(currentState, &endState);
    endState.onAction(Action::kChoose);
    EXPECT_EQ(currentState, &liveMode);
}

// Today's single best from the settings file enters the Classic table once, when there is no
// scores file yet; from then on the table is the file's.
TEST_F(EndStateScoresTest, TheEarlierBestMovesIntoTheClassicTableOnce) {
    std::filesystem::create_directories(folder);
    scores.open(folder, 12);
    EXPECT_EQ(scores.tables().top(classicFullSpeed()), 12);
    endGameWith(5);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 5", "pieces of mail", "Best: 12"));
    EXPECT_THAT(readAll(path), HasSubstr("classic.100.1=12 - - - - Earlier best\n"));

    ScoreStore nextRun;
    nextRun.open(folder, 40);
    EXPECT_EQ(nextRun.tables().top(classicFullSpeed()), 12) << "moved once only";
}

}  // namespace
