// The replays kept between runs: the live game records every game and keeps the last one,
// which checks as matching; the replays kept with table entries follow the table; the best
// kept one is found for the title's demo.
#include "modes/kept_replays.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "live_mode_test_support.h"
#include "modes/replay_check.h"
#include "modes/replay_files.h"
#include "replay_test_support.h"
#include "support/temp_dir.h"

namespace {

using live_mode_test::LiveModeTest;

// Plays or scripts whole games and checks which replay files KeptReplays then leaves in a
// temporary folder. The tests on RecordedLiveGame go through the live mode and the shared
// keptReplays, while the others drive a KeptReplays of their own. Nothing is written until open()
// names a folder; keepLastGame() then stores the last game, and keepLastGameFor() keeps that same
// replay under an entry's id. Results are read back with loadReplay() or looked up on disk.
bool exists(const std::string& path) {
    // stat() succeeds for a directory as well as for a file, so true does not say which of the two
    // it is.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

class RecordedLiveGame : public LiveModeTest {
protected:
    // keptReplays outlives the test, so it is closed here; left open, it would keep the next
    // test's games in this test's folder.
    void TearDown() override {
        LiveModeTest::TearDown();
        keptReplays.open(std::nullopt);
    }
    // Plays the live game at 60 frames a second, clicking the ramp at (420, 317) on and off
    // every few seconds and pausing once, until the game is over.
    void playToTheEnd() {
        int frame = 0;
        double time = FrameClock::seconds;
        // The cap is 36000 frames, ten minutes at 60 a second: a game that never ends fails the
        // assertion below instead of hanging.
        while (currentState == &liveMode && frame < 60 * 60 * 10) {
            if (frame % 150 == 0) {
                liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 420, 317);
            }
            // Frame 300 is also a multiple of 150, so the ramp is clicked just before the pause.
            // The idle call in between runs the mode once while it is paused.
            if (frame == 300) {
                liveMode.setPaused(true);
                liveMode.onIdle();
                liveMode.setPaused(false);
            }
            // The running time stays a double and only the value handed on is cut to whole
            // seconds, so the sixtieths add up instead of being lost.
            time += 1.0 / 60.0;
            live_mode_test::frame(static_cast<int>(time), 1.0f / 60.0f);
            ++frame;
        }
        ASSERT_EQ(currentState, &endState);
    }

    TempDir folder;
};

TEST_F(RecordedLiveGame, TheLastGameIsKeptAndChecksAsMatching) {
    keptReplays.open(folder.path());
    const int seed = 31337;
    // The game entered by the fixture took the run's first seed; the next one is recorded.
    liveMode.gameSeeds.setFirst(seed);
    changeState(&startState);
    changeState(&liveMode);
    playToTheEnd();
    // Read before the next game starts, to compare with the count stored in the file.
    const int sorted = liveMode.sortedCount;

    std::string problem;
    const std::optional<Replay> kept = loadReplay(folder.file("last-game.replay"), &problem);
    ASSERT_TRUE(kept.has_value()) << problem;
    EXPECT_EQ(kept->header.seed, static_cast<unsigned>(seed));
    EXPECT_EQ(kept->header.gameVersion, liveMode.gameVersion);
    EXPECT_EQ(kept->header.startSecond, kEnterSeconds);
    EXPECT_EQ(kept->end.sorted, sorted);
    int switches = 0;
    int pauses = 0;
    for (const ReplayEvent& event : kept->events) {
        switches += event.kind == ReplayEvent::Kind::ramp ? 1 : 0;
        pauses += event.kind == ReplayEvent::Kind::pause ? 1 : 0;
    }
    // Clicks come every 2.5 seconds, starting at frame 0, so a fourth one needs a game that lasts
    // until frame 450, or 7.5 seconds.
    EXPECT_GT(switches, 3);
    EXPECT_EQ(pauses, 1);

    const ReplayCheck check =
        checkReplayFile(folder.file("last-game.replay"), liveMode.gameVersion);
    EXPECT_TRUE(check.matches) << check.line;

    // The next game replaces it, with a seed of its own.
    changeState(&liveMode);
    playToTheEnd();
    const std::optional<Replay> next = loadReplay(folder.file("last-game.replay"), &problem);
    ASSERT_TRUE(next.has_value()) << problem;
    EXPECT_NE(next->header.seed, kept->header.seed);
    EXPECT_TRUE(checkReplayFile(folder.file("last-game.replay"), liveMode.gameVersion).matches);
}

TEST_F(RecordedLiveGame, NothingIsKeptWhenTheRecordsAreNotOpen) {
    // No open() comes before this, so the game runs to its end with no folder to write to.
    playToTheEnd();
    EXPECT_FALSE(exists(folder.file("last-game.replay")));
}

TEST_F(RecordedLiveGame, AFolderThatCannotBeWrittenCostsOneLineAndNoGame) {
    // A plain file stands where the folder should be, so no path below it can be created, whatever
    // the user's permissions.
    const std::string blocked = folder.write("blocked", "a file where the folder should be");
    keptReplays.open(blocked);
    CaptureStdout out;
    playToTheEnd();
    const std::string said = out.take();
    EXPECT_EQ(countLinesStartingWith(
                  said, "Can't keep the replay of this game in " + blocked + "/last-game.replay: "),
              1)
        << said;
}

Replay scriptedReplay(unsigned seed, const char* version) {
    Replay replay =
        recordScriptedGame({"Entry", seed, FrameTimes::steady, Inputs::strongPlayer}).replay;
    // The version is set by hand, so that a test can choose which replays count as the same
    // version.
    replay.header.gameVersion = version;
    return replay;
}

TEST(KeptReplays, EntriesKeepTheLastGameAndFollowTheTable) {
    const TempDir folder;
    KeptReplays kept;
    kept.open(folder.path());
    const Replay first = scriptedReplay(1, "v1");
    ASSERT_EQ(kept.keepLastGame(first), std::nullopt);
    // The entry takes whatever the last game is at this moment: classic-1 gets the first replay,
    // and the two entries kept further down both get the second.
    ASSERT_EQ(kept.keepLastGameFor("classic-1"), std::nullopt);
    const Replay second = scriptedReplay(2, "v1");
    ASSERT_EQ(kept.keepLastGame(second), std::nullopt);
    ASSERT_EQ(kept.keepLastGameFor("classic-2"), std::nullopt);
    ASSERT_EQ(kept.keepLastGameFor("classic-3"), std::nullopt);

    std::string problem;
    EXPECT_EQ(loadReplay(kept.entryPath("classic-1"), &problem), first);
    EXPECT_EQ(loadReplay(kept.entryPath("classic-2"), &problem), second);

    // classic-3 goes because it is not listed, though its replay equals classic-2's; a listed id
    // without a file does no harm.
    kept.keepOnly({"classic-2", "no-such-entry"});
    EXPECT_FALSE(exists(kept.entryPath("classic-1")));
    EXPECT_TRUE(exists(kept.entryPath("classic-2")));
    EXPECT_FALSE(exists(kept.entryPath("classic-3")));
    EXPECT_TRUE(exists(kept.lastGamePath())) << "the last game's stays whatever the table";
}

TEST(KeptReplays, RefusesIdsThatAreNotPlainFileNames) {
    const TempDir folder;
    KeptReplays kept;
    kept.open(folder.path());
    // A last game has to exist first, or the calls below would fail for lack of one and not
    // because of the id.
    ASSERT_EQ(kept.keepLastGame(scriptedReplay(1, "v1")), std::nullopt);
    for (const char* id : {"", "../settings", "a/b", ".hidden", "sp ace"}) {
        EXPECT_NE(kept.keepLastGameFor(id), std::nullopt) << id;
        EXPECT_EQ(kept.entryPath(id), "") << id;
    }
    EXPECT_TRUE(KeptReplays::isEntryId("rush-2x_2027-01-04.3"));
}

// A game killed while it kept an entry's replay leaves "<id>.replay.XXXXXX" behind: opening
// removes those a minute old, and leaves young ones (another window's write) and every other
// file alone. The last game's are the settings' neighbours and go with theirs.
TEST(KeptReplays, OpeningRemovesOnlyOldTemporariesOfEntryReplays) {
    namespace fs = std::filesystem;
    const TempDir folder;
    const std::string entries = folder.file("replays") + "/";
    fs::create_directories(entries);
    const std::vector<std::string> old = {"classic-1.replay.a1B2c3", "x.replay.XXXXXX"};
    // Each of these misses the pattern in one way: no suffix, five characters instead of six, no
    // id before ".replay", a dash in the suffix, another extension, or an unrelated name.
    const std::vector<std::string> kept = {"classic-1.replay",        "classic-1.replay.a1B2c",
                                           ".replay.a1B2c3",          "classic-1.replay.a-B2c3",
                                           "classic-1.scores.a1B2c3", "notes.txt"};
    const std::string young = "classic-2.replay.Zz9yY8";
    for (const std::string& name : old) {
        std::ofstream(entries + name) << "half";
    }
    for (const std::string& name : kept) {
        std::ofstream(entries + name) << "mine";
    }
    std::ofstream(entries + young) << "half";
    // The name fits the pattern and the age will too, so only its being a directory keeps it.
    fs::create_directory(entries + "d.replay.f0lder");
    const auto twoMinutesAgo = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    // Ages are set once everything is written, since writing a file renews its time. Two minutes
    // is well past the one-minute limit; the young file keeps its fresh time.
    for (const auto& entry : fs::directory_iterator(entries)) {
        if (entry.path().filename() != young) {
            fs::last_write_time(entry.path(), twoMinutesAgo);
        }
    }

    KeptReplays replays;
    // The cleaning happens inside open(), so the folder has to be complete by now.
    replays.open(folder.path());
    for (const std::string& name : old) {
        EXPECT_FALSE(exists(entries + name)) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(exists(entries + name)) << name;
    }
    EXPECT_TRUE(exists(entries + young)) << "may be another game's write";
    EXPECT_TRUE(fs::is_directory(entries + "d.replay.f0lder"));
}

TEST(KeptReplays, WithoutALastGameNoEntryIsKept) {
    const TempDir folder;
    KeptReplays kept;
    kept.open(folder.path());
    EXPECT_EQ(kept.keepLastGameFor("classic-1"), "no replay of the last game");
    KeptReplays closed;
    // Keeping a game while closed reports no problem, unlike asking for an entry when there is no
    // last game, which returns a text.
    EXPECT_EQ(closed.keepLastGame(scriptedReplay(1, "v1")), std::nullopt);
    EXPECT_EQ(closed.bestPath("v1"), std::nullopt);
}

TEST(KeptReplays, TheBestIsTheMostSortedOfThisVersionAndDamagedOnesAreSkipped) {
    const TempDir folder;
    KeptReplays kept;
    kept.open(folder.path());
    Replay low = scriptedReplay(3, "v1");
    Replay high = scriptedReplay(4, "v1");
    // Which seed sorts more is left to the game: the two are swapped if needed, and only a tie
    // stops the test.
    if (high.end.sorted < low.end.sorted) {
        std::swap(low, high);
    }
    ASSERT_LT(low.end.sorted, high.end.sorted) << "two seeds with different counts are needed";
    Replay otherVersion = high;
    otherVersion.header.gameVersion = "v0";
    otherVersion.end.sorted += 100;  // would win if its version counted

    // Each replay has to be the last game before it can become an entry, hence the pairs. The low
    // one comes last and gets no entry, so it is left as the last game only.
    ASSERT_EQ(kept.keepLastGame(high), std::nullopt);
    ASSERT_EQ(kept.keepLastGameFor("high"), std::nullopt);
    ASSERT_EQ(kept.keepLastGame(otherVersion), std::nullopt);
    ASSERT_EQ(kept.keepLastGameFor("old"), std::nullopt);
    ASSERT_EQ(kept.keepLastGame(low), std::nullopt);
    // Two header lines and nothing more: the version matches v1, so this file must be passed over
    // for being incomplete, not for its version.
    std::ofstream(kept.entryPath("damaged")) << "chutewise replay 1\ngame v1\n";

    EXPECT_EQ(kept.bestPath("v1"), kept.entryPath("high"));
    EXPECT_EQ(kept.bestPath("v0"), kept.entryPath("old"));
    EXPECT_EQ(kept.bestPath("v2"), std::nullopt);
}

}  // namespace
