// The replays beside the scores table at game over: an entry keeps its own game's replay, the
// entries that fell off (by this game or another window's) take theirs with them, and tables
// that are not the file's never drop a replay.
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
using live_mode_test::LiveModeTest;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class EntryReplaysTest : public LiveModeTest {
protected:
    void TearDown() override {
        LiveModeTest::TearDown();
        keptReplays.open(std::nullopt);
        CaptureStdout quiet;
        scores.open(std::nullopt, 0);
    }

    // Nine entries of 5 and a tenth of 1 whose id is "tenth", each with a replay kept, and a
    // replay of no entry at all.
    void keepFullTable() {
        std::filesystem::create_directories(folder + "/replays");
        std::string text = "version=2\n";
        for (int place = 1; place <= 10; ++place) {
            const std::string id = place == 10 ? "tenth" : "p" + std::to_string(place);
            text += "classic.100." + std::to_string(place) + "=" + (place == 10 ? "1" : "5") +
                    " - - - " + id + " P\n";
            plantReplay(id);
        }
        plantReplay("stray");
        std::ofstream(scoresFilePath(folder)) << text;
        open();
    }

    void open() {
        CaptureStdout quiet;
        scores.open(folder, 0);
        keptReplays.open(folder);
    }

    void plantReplay(const std::string& id) { std::ofstream(replayOf(id)) << "kept for " << id; }
    std::string replayOf(const std::string& id) const {
        return folder + "/replays/" + id + ".replay";
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    void endGameWith(int sorted) {
        liveMode.sortedCount = sorted;
        liveMode.lives = 1;
        addPiece(1, -200.0f, -260.0f);
        frame(kEnterSeconds);
        ASSERT_EQ(currentState, &endState);
    }

    std::string idAt(std::size_t place) const {
        return scores.tables().table(classicFullSpeed()).at(place).id;
    }

    TempDir dir;
    const std::string folder = dir.file("chutewise");
};

TEST_F(EntryReplaysTest, AnEntryKeepsItsGamesReplayAndTheOnePushedOffLosesIts) {
    keepFullTable();
    endGameWith(3);
    const std::string id = idAt(9);
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(exists(replayOf(id)));
    EXPECT_EQ(readAll(replayOf(id)), readAll(keptReplays.lastGamePath()));
    EXPECT_FALSE(exists(replayOf("tenth"))) << "its entry fell off";
    EXPECT_FALSE(exists(replayOf("stray"))) << "no entry holds it";
    EXPECT_EQ(readAll(replayOf("p1")), "kept for p1");

    // The id is in the file, so the next run finds the replay again.
    ScoreStore nextRun;
    CaptureStdout quiet;
    nextRun.open(folder, 0);
    EXPECT_EQ(nextRun.tables().table(classicFullSpeed()).at(9).id, id);
}

// Another window filled the table with better games: the next game over here, even one that
// entered nothing, drops the replays of the entries gone.
TEST_F(EntryReplaysTest, EntriesPushedOffByAnotherWindowLoseTheirsAtTheNextGameOver) {
    keepFullTable();
    ScoreStore otherWindow;
    otherWindow.open(folder, 0);
    for (int i = 0; i < 10; ++i) {
        otherWindow.insert(classicFullSpeed(), ScoreEntry{"O", 50, "", {}, {}, "other"});
    }
    EXPECT_TRUE(exists(replayOf("p1")));
    endGameWith(0);
    EXPECT_FALSE(exists(replayOf("p1")));
    EXPECT_FALSE(exists(replayOf("tenth")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder + "/replays"),
                            std::filesystem::directory_iterator()),
              0);
}

// Tables that live in memory only say nothing of the file's entries: their replays stay.
TEST_F(EntryReplaysTest, AScoresFileThatCannotBeReadDropsNoReplay) {
    keepFullTable();
    std::filesystem::remove(scoresFilePath(folder));
    std::filesystem::create_directory(scoresFilePath(folder));
    open();
    endGameWith(3);
    EXPECT_TRUE(exists(replayOf("tenth")));
    EXPECT_TRUE(exists(replayOf("stray")));
    const std::string id = idAt(0);
    EXPECT_EQ(readAll(replayOf(id)), readAll(keptReplays.lastGamePath()))
        << "the game's own is kept still";
}

// An entry from before ids has no replay, and an older file's entries are never dropped for it.
TEST_F(EntryReplaysTest, AnOlderFileWithoutIdsGainsOnlyTheNewEntrysId) {
    std::filesystem::create_directories(folder);
    std::ofstream(scoresFilePath(folder)) << "version=1\nclassic.100.1=20 2026-12-31 5 300 Ann\n";
    open();
    endGameWith(3);
    EXPECT_EQ(idAt(0), "");
    EXPECT_FALSE(idAt(1).empty());
    EXPECT_TRUE(exists(replayOf(idAt(1))));
    EXPECT_EQ(readAll(scoresFilePath(folder)).substr(0, 10), "version=2\n");
}

}  // namespace
