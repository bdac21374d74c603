// The best score on the game-over screen: shown beside this game's count, announced when this
// game beat it (and the best another window saved meanwhile), and written to the records only
// then.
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
using ::testing::ElementsAre;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class EndStateBestTest : public LiveModeTest {
protected:
    // Records kept in a folder of this test, holding best at the start.
    void keepRecords(int best) {
        std::filesystem::create_directories(folder);
        std::ofstream(path) << "version=2\nbest=" << best << "\nmuted=0\n";
        records.open(folder);
        ASSERT_EQ(records.data().best, best);
        keptInode = inodeOf(path);
    }

    // Every write renames a new file into place.
    static ino_t inodeOf(const std::string& file) {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    }
    bool untouched() const { return inodeOf(path) == keptInode; }

    // Ends the live game with the given count.
    void endGameWith(int sorted) {
        liveMode.sortedCount = sorted;
        liveMode.lives = 1;
        addPiece(1, -200.0f, -260.0f);
        frame(kEnterSeconds);
        ASSERT_EQ(currentState, &endState);
    }

    TempDir dir;
    const std::string folder = dir.file("chutewise");
    const std::string path = saveFilePath(folder);
    ino_t keptInode = 0;
};

TEST_F(EndStateBestTest, ACountBelowTheBestShowsTheBestAndWritesNothing) {
    keepRecords(20);
    endGameWith(7);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 7", "pieces of mail", "Best: 20"));
    EXPECT_TRUE(untouched());
}

TEST_F(EndStateBestTest, EqualingTheBestIsNoNewBest) {
    keepRecords(7);
    endGameWith(7);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 7", "pieces of mail", "Best: 7"));
    EXPECT_TRUE(untouched());
}

TEST_F(EndStateBestTest, ANewBestIsAnnouncedSavedAndShownInTheNextGame) {
    keepRecords(5);
    endGameWith(9);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 9", "pieces of mail", "New best: 9"));
    EXPECT_EQ(readAll(path), "version=2\nbest=9\nmuted=0\n");

    FrameClock::seconds = kEnterSeconds + 10;
    endState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
    ASSERT_EQ(currentState, &liveMode);
    EXPECT_THAT(linesOf(liveMode.bestText.get()), ElementsAre("Best: 9"));
}

TEST_F(EndStateBestTest, TheFirstGameToSortAnythingSetsTheFirstBest) {
    records.open(folder);
    endGameWith(0);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 0", "pieces of mail", "Best: 0"));
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing changed, nothing written";

    FrameClock::seconds = kEnterSeconds + 10;
    endState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
    ASSERT_EQ(currentState, &liveMode);
    endGameWith(1);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 1", "piece of mail", "New best: 1"));
    EXPECT_EQ(readAll(path), "version=2\nbest=1\nmuted=0\n");
}

// Another window sharing the file set a better best after this one read it.
TEST_F(EndStateBestTest, AnotherWindowsBetterBestIsNotUndone) {
    keepRecords(1);
    SaveStore otherWindow;
    otherWindow.open(folder);
    otherWindow.change([](SaveData& kept) { kept.best = 6; });

    endGameWith(2);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 2", "pieces of mail", "Best: 6"));
    EXPECT_EQ(readAll(path), "version=2\nbest=6\nmuted=0\n");
}

}  // namespace
