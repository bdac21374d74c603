// The store of the top-ten tables: two games ending together keep both entries in either
// order and as real processes, a damaged file is set aside with one line, a file that can't be
// read is never written over, and the earlier single best starts the Classic table.
#include "core/score_store.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/save_location.h"
#include "core/save_lock.h"
#include "support/capture_stdout.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const ScoreTableKey kClassic = classicFullSpeed();

// Everything but name and count is fixed, so two calls with the same arguments give equal entries.
// The tests rely on that to compare tables and to say which entry to rename.
ScoreEntry game(const std::string& name, int count) {
    return ScoreEntry{name, count, "2027-01-04", 7u, 90, ""};
}

class ScoreStoreTest : public ::testing::Test {
protected:
    // Some tests put a damaged file or a FIFO at the path, or take the lock beside it, before a
    // store has written anything, so the folder must exist by then.
    void SetUp() override { fs::create_directories(folder); }

    // An earlierBest of 0 means there is none to carry over.
    void openQuietly(ScoreStore& store, int earlierBest = 0) {
        CaptureStdout quiet;
        store.open(folder, earlierBest);
    }

    // folder and path are built from the member before them, so this order must stay.
    TempDir dir;
    const std::string folder = dir.file("chutewise");
    const std::string path = scoresFilePath(folder);
};

// Both stores read the file before either game ended; the second insert must see the first.
TEST_F(ScoreStoreTest, TwoGamesEndingTogetherKeepBothEntriesInEitherOrder) {
    for (const bool firstEndsFirst : {true, false}) {
        // The second pass must start without the first one's entries; the stores are new in each
        // pass for the same reason.
        fs::remove(path);
        ScoreStore first;
        ScoreStore second;
        openQuietly(first);
        openQuietly(second);
        ScoreStore& earlier = firstEndsFirst ? first : second;
        ScoreStore& later = firstEndsFirst ? second : first;
        EXPECT_EQ(earlier.insert(kClassic, game("A", 5)), std::size_t{0});
        // 8 would be first with or without the other game's 5, so the place alone proves little.
        // The comparison of the whole table below shows that both were kept.
        EXPECT_EQ(later.insert(kClassic, game("B", 8)), std::size_t{0});
        const auto kept = parseScores(readAll(path));
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->table(kClassic), (ScoreTable{game("B", 8), game("A", 5)}));
        EXPECT_EQ(later.tables(), *kept) << "the later store sees both";
    }
}

// A rename finds its own entry even after another game's went in above it.
TEST_F(ScoreStoreTest, ARenameAfterAnotherGamesInsertKeepsBoth) {
    ScoreStore mine;
    ScoreStore other;
    openQuietly(mine);
    openQuietly(other);
    mine.insert(kClassic, game("Player", 5));
    other.insert(kClassic, game("Bo", 9));
    // In this store's memory the entry is in first place, but in the file Bo's 9 has pushed it to
    // second. Renaming by place would give Bo's entry the new name.
    mine.rename(kClassic, game("Player", 5), "Mia");
    const auto kept = parseScores(readAll(path));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->table(kClassic), (ScoreTable{game("Bo", 9), game("Mia", 5)}));
    // A rename also keeps the name as the last one used.
    EXPECT_EQ(kept->lastName, "Mia");
}

// Two processes ending many games at once: every entry is in the file at the end.
TEST_F(ScoreStoreTest, TwoProcessesInsertingAtOnceLoseNoEntry) {
    // Twice this number just fills the ten places. With more games, entries would drop out by the
    // rules and look like lost ones.
    constexpr int kGames = 5;
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        ScoreStore store;
        store.open(folder, 0);
        for (int n = 1; n <= kGames; ++n) {
            // Odd counts here and even ones in the parent, so no two are equal and the final order
            // doesn't depend on who wrote first.
            store.insert(kClassic, game("Odd", 2 * n - 1));
        }
        ::_exit(0);
    }
    ScoreStore store;
    openQuietly(store);
    for (int n = 1; n <= kGames; ++n) {
        store.insert(kClassic, game("Even", 2 * n));
    }
    int status = 0;
    // The child's last insert must be in the file before it is read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const auto kept = parseScores(readAll(path));
    ASSERT_TRUE(kept.has_value());
    const ScoreTable& table = kept->table(kClassic);
    ASSERT_EQ(table.size(), std::size_t{2} * kGames);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The counts are 1 to 10 without a gap, so place 0 holds 10 and place 9 holds 1.
        EXPECT_EQ(table[i].count, 2 * kGames - static_cast<int>(i));
    }
}

TEST_F(ScoreStoreTest, ADamagedFileCostsOneLineAndIsSetAsideWhenReplaced) {
    // The value doesn't begin with a number, which spoils the whole file, not just its line.
    std::ofstream(path) << "version=1\nclassic.100.1=oops\n";
    ScoreStore store;
    CaptureStdout out;
    store.open(folder, 0);
    EXPECT_EQ(countLinesStartingWith(out.take(), "Couldn't read scores"), 1);
    EXPECT_TRUE(store.tables().tables.empty());
    store.insert(kClassic, game("A", 3));
    // The move happens with the first insert; opening reported the damage and left the file in
    // place.
    EXPECT_THAT(out.take(), HasSubstr("aside as " + path + ".bad"));
    EXPECT_EQ(readAll(path + ".bad"), "version=1\nclassic.100.1=oops\n");
    // The blank after the 3 ends the number, so a count such as 30 would not match.
    EXPECT_THAT(readAll(path), HasSubstr("classic.100.1=3 "));
}

// A FIFO would block a read; it is no file of ours to replace.
TEST_F(ScoreStoreTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    ScoreStore store;
    CaptureStdout out;
    store.open(folder, 0);
    EXPECT_EQ(countLinesStartingWith(out.take(), "Couldn't read scores"), 1);
    EXPECT_EQ(store.insert(kClassic, game("A", 3)), std::size_t{0}) << "kept in memory";
    struct stat info {};
    // lstat looks at the path itself. A save would have renamed a regular file over the FIFO, and
    // the type would show it.
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(store.tables().top(kClassic), 3);
}

TEST_F(ScoreStoreTest, WithNoFolderTheTablesLiveInMemoryOnly) {
    ScoreStore store;
    store.open(std::nullopt, 4);
    EXPECT_EQ(store.insert(kClassic, game("A", 6)), std::size_t{0});
    // The earlier best of 4 was made an entry in memory, and the 6 went in above it.
    EXPECT_EQ(store.tables().table(kClassic).size(), 2u);
    EXPECT_TRUE(store.path().empty());
    // The folder does exist, so a missing file means that no write was made, not that one failed.
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ScoreStoreTest, AGameHoldingTheLockTooLongCostsOneLineAndTheEntryStaysInMemory) {
    ScoreStore store;
    openQuietly(store);
    store.lockPatience = std::chrono::milliseconds(50);
    std::string problem;
    // No waiting is needed, since nobody holds the lock yet. The result must stay in scope: the
    // lock is held as long as it lives.
    const auto held = SaveLock::acquire(path, std::chrono::milliseconds(0), &problem);
    ASSERT_TRUE(held.has_value()) << problem;
    CaptureStdout out;
    EXPECT_EQ(store.insert(kClassic, game("A", 3)), std::size_t{0});
    EXPECT_EQ(countLinesStartingWith(out.take(), "Couldn't save scores"), 1);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ScoreStoreTest, TheEarlierBestStartsTheClassicTableAndMovesOnce) {
    ScoreStore first;
    openQuietly(first, 30);
    EXPECT_EQ(first.tables().top(kClassic), 30);
    EXPECT_FALSE(fs::exists(path)) << "written with the first game, not at the start";
    // The game goes into another table, yet the Classic entry is written too: a save writes the
    // tables together.
    first.insert({"rush", 100}, game("A", 3));
    EXPECT_THAT(readAll(path), HasSubstr("classic.100.1=30 - - - - Earlier best\n"));

    ScoreStore next;
    // With a table in the file, the 50 passed in is ignored. Otherwise the old best would be added
    // again at each start.
    openQuietly(next, 50);
    EXPECT_EQ(next.tables().top(kClassic), 30) << "the file's table, not the settings' best";
    ScoreStore none;
    fs::remove(path);
    openQuietly(none, 0);
    EXPECT_TRUE(none.tables().tables.empty()) << "no best, no entry";
}

}  // namespace
