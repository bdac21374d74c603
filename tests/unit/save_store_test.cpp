// The store the game keeps its settings in: what it says about the file it finds, when it
// writes, what it never overwrites, and how two games sharing the file keep each other's
// changes, as two stores in one process and as real processes.
#include "core/save_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/file_descriptor.h"
#include "core/save_file.h"
#include "core/save_location.h"
#include "core/save_lock.h"
#include "support/capture_stdout.h"
#include "support/failing_save_file_calls.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The bytes come back exactly as stored. A file that can't be opened gives an empty string instead
// of an error, so a test that expects contents then fails at its comparison.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes behind the store's back: no lock is taken, nothing is renamed, and an existing file is
// cut and filled in place. The temporary stream closes at the end of the statement, so the text is
// in the file before the next line reads it.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every write renames a new file into place, so an unchanged inode means nothing was written.
ino_t inodeOf(const std::string& path) {
    struct stat info {};
    // 0 stands for a file that can't be examined, such as a missing one.
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// What the game-over screen does with its count; true when it was a new best.
bool endGame(SaveStore& store, int count) {
    bool newBest = false;
    store.change([&](SaveData& kept) {
        // The comparison is with the settings handed to the callback, not with store.data() read
        // beforehand, because another game may have saved since this store last looked. With 1 in
        // memory and 6 in the file, a count of 2 is no new best. An equal count is none either.
        newBest = count > kept.best;
        if (newBest) {
            kept.best = count;
        }
    });
    return newBest;
}

void setMuted(SaveStore& store, bool muted) {
    // Sets one field and leaves the rest as handed in, so a best saved by another game survives a
    // change of the mute.
    store.change([muted](SaveData& kept) { kept.muted = muted; });
}

// Runs body in a child process and returns its exit code; the child's lines go where the
// parent's standard output goes.
int inChild(const std::function<int()>& body) {
    // Lines still in the buffer would be copied by fork and printed by both processes.
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        const int code = body();
        // _exit flushes no stdio buffers, so the child's lines would be lost without this. It is
        // used because it also runs no destructors: the fixture's objects were copied by fork and
        // still belong to the parent.
        std::fflush(stdout);
        ::_exit(code);
    }
    int status = 0;
    // A failed fork skips the wait, and a child killed by a signal has no exit code. Both give -1,
    // which no child can return, since exit codes arrive here as 0 to 255.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

class SaveStoreTest : public ::testing::Test {
protected:
    // The settings file of this test holding text, then opened quietly by store.
    void startWith(const std::string& text, SaveStore& opened) {
        // Does nothing when the folder is already there, so a test may call startWith several
        // times on the same folder, as the one with two processes in both orders does.
        fs::create_directories(folder);
        writeText(path, text);
        // Takes whatever open prints and drops it at the end of the function. A test that checks
        // those lines writes the file and opens the store itself.
        CaptureStdout quiet;
        opened.open(folder);
    }

    // These members are initialised in the order they are declared, and folder and path are each
    // built from the one before, so the order must stay.
    TempDir dir;
    // Just a name at first: the fixture doesn't create the folder. Tests that need it call
    // startWith or create_directories, and the others also show that the store makes it when it
    // first writes.
    const std::string folder = dir.file("chutewise");
    const std::string path = saveFilePath(folder);
    SaveStore store;
};

// --- One game -------------------------------------------------------------------------

TEST_F(SaveStoreTest, AMissingFileMeansNoBestYetQuietly) {
    CaptureStdout out;
    store.open(folder);
    EXPECT_EQ(out.take(), "");
    EXPECT_EQ(store.data(), SaveData{});
    // Checked because a store that saved its defaults at the start would pass the two checks
    // above.
    EXPECT_FALSE(fs::exists(path)) << "opening alone writes nothing";
}

TEST_F(SaveStoreTest, NoFolderGivesOneLineAndKeepsTheSettingsInMemoryOnly) {
    CaptureStdout out;
    store.open(std::nullopt);
    // Counts lines of whatever wording. take also empties the capture, so the last check of the
    // test sees just what the two changes print.
    EXPECT_EQ(countLinesStartingWith(out.take(), ""), 1);
    setMuted(store, true);
    EXPECT_TRUE(endGame(store, 8));
    EXPECT_EQ(store.data(), (SaveData{8, true}));
    EXPECT_EQ(store.path(), "");
    EXPECT_EQ(out.take(), "");
}

TEST_F(SaveStoreTest, WritesOnlyWhenTheFileWouldChange) {
    store.open(folder);
    setMuted(store, false);
    EXPECT_FALSE(fs::exists(path)) << "the defaults again are no change";

    EXPECT_TRUE(endGame(store, 5));
    ASSERT_EQ(readAll(path), "version=2\nbest=5\nmuted=0\n");
    // Comparing the text again would not notice a rewrite with the same bytes; the inode does.
    const ino_t written = inodeOf(path);
    EXPECT_FALSE(endGame(store, 5));
    setMuted(store, false);
    EXPECT_EQ(inodeOf(path), written) << "nothing new, nothing written";

    setMuted(store, true);
    EXPECT_EQ(readAll(path), "version=2\nbest=5\nmuted=1\n");
}

TEST_F(SaveStoreTest, WhatOneRunSavesTheNextRunReads) {
    store.open(folder);
    endGame(store, 41);
    setMuted(store, true);

    // The first store is still alive here, so what the second one reads was written by the changes
    // themselves and not when the store was destroyed.
    SaveStore nextRun;
    CaptureStdout out;
    nextRun.open(folder);
    EXPECT_EQ(out.take(), "");
    EXPECT_EQ(nextRun.data(), (SaveData{41, true}));
}

TEST_F(SaveStoreTest, AFailedWriteGivesOneLineAndTheGameGoesOn) {
    // A plain file stands where a folder is needed, so the settings folder can't be created. This
    // fails for root too, which a permission mode would not ensure.
    writeText(dir.file("blocker"), "x");
    store.open(dir.file("blocker/chutewise"));
    CaptureStdout out;
    endGame(store, 2);
    const std::string said = out.take();
    EXPECT_EQ(countLinesStartingWith(said, "Couldn't save settings to "), 1) << said;
    EXPECT_NE(said.find("blocker"), std::string::npos) << said;
    // The count stays in memory after the failed write, so the running game keeps showing its
    // best.
    EXPECT_EQ(store.data().best, 2);
}

TEST_F(SaveStoreTest, AVersion1FileIsReadAndUpgradedOnTheNextChange) {
    startWith("version=1\nbest=23\nmuted=1\n", store);
    EXPECT_EQ(store.data(), (SaveData{23, true}));
    EXPECT_EQ(readAll(path), "version=1\nbest=23\nmuted=1\n") << "reading alone changes nothing";

    // 4 is below the 23 that was read, so the settings stay equal and the old layout stays on
    // disk. The new version number alone is no reason to write.
    EXPECT_FALSE(endGame(store, 4));
    EXPECT_EQ(readAll(path), "version=1\nbest=23\nmuted=1\n") << "no new best, no write";
    setMuted(store, false);
    // The whole file is written anew in the current version, with the best carried over from the
    // old one.
    EXPECT_EQ(readAll(path), "version=2\nbest=23\nmuted=0\n");
}

// Chosen so that an older game never loses what a newer one keeps.
TEST_F(SaveStoreTest, UnknownKeysAreWrittenBackAsTheyWere) {
    // The unknown lines stand between the known ones, to show that their position doesn't matter
    // when reading.
    startWith("version=2\nspeed=75\nbest=3\nkey.mute=n\nmuted=0\n", store);
    EXPECT_TRUE(endGame(store, 9));
    // Known keys come first in a fixed order, and the unknown lines follow in the order they had
    // in the file.
    EXPECT_EQ(readAll(path), "version=2\nbest=9\nmuted=0\nspeed=75\nkey.mute=n\n");
}

TEST_F(SaveStoreTest, ASettingOutOfRangeCostsOneLineAndOnlyThatSetting) {
    fs::create_directories(folder);
    // 7 is neither 0 nor 1. The setting falls back to its default, false, while the best of 31
    // beside it is still used.
    writeText(path, "version=2\nbest=31\nmuted=7\n");
    CaptureStdout out;
    store.open(folder);
    const std::string said = out.take();
    EXPECT_EQ(countLinesStartingWith(said, "Couldn't use saved setting muted in " + path), 1)
        << said;
    // Together with the check above, this means the line about muted is the only one.
    EXPECT_EQ(countLinesStartingWith(said, ""), 1) << said;
    EXPECT_EQ(store.data(), (SaveData{31, false}));
}

// --- What is never overwritten ------------------------------------------------------

struct DamagedCase {
    // Becomes the end of the test's name, so it must be unique in its table and made of letters,
    // digits or underscores, as gtest requires.
    const char* name;
    std::string text;
};

// gtest finds this by argument-dependent lookup and shows the name when a case fails; without it
// the raw bytes of the struct would be printed.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface instead of TestWithParam, because SaveStoreTest already derives from
// ::testing::Test and a second Test base would be ambiguous.
class DamagedFileTest : public SaveStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

// A file read and found damaged is kept under a .bad name, then replaced.
TEST_P(DamagedFileTest, IsSetAsideOnTheNextChangeAndReplaced) {
    fs::create_directories(folder);
    writeText(path, GetParam().text);
    CaptureStdout out;
    store.open(folder);
    std::string said = out.take();
    EXPECT_EQ(countLinesStartingWith(said, "Couldn't read saved settings " + path + ": "), 1)
        << said;
    EXPECT_EQ(countLinesStartingWith(said, ""), 1) << said;
    EXPECT_EQ(store.data(), SaveData{});

    // The best is 0 after a damaged file, and 0 is not above 0, so nothing changes and the file
    // isn't moved yet.
    endGame(store, 0);
    EXPECT_EQ(readAll(path), GetParam().text) << "nothing to write yet, so it stays";

    setMuted(store, true);
    said = out.take();
    // An exact comparison, so a further line, such as a second complaint about the damage, would
    // fail here.
    EXPECT_EQ(said, "Set damaged saved settings " + path + " aside as " + path + ".bad\n");
    EXPECT_EQ(readAll(path + ".bad"), GetParam().text);
    // Nothing of the damaged text gets into the new file: best=0 is the default, also for the
    // cases whose text names a best of 3 or -1.
    EXPECT_EQ(readAll(path), "version=2\nbest=0\nmuted=1\n");
}

// A later version counts as damaged: it is moved aside whole and not half understood. The
// oversized text is ten bytes above the limit, since its first line adds ten to the kMaxSaveBytes
// that follow. In the last case the best of -1 spoils the whole version 1 file.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFileTest,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"Binary", "\x01\x02\x03"},
                      DamagedCase{"NewerVersion", "version=3\nbest=3\n"},
                      DamagedCase{"Oversized", "version=2\n" + std::string(kMaxSaveBytes, 'x')},
                      DamagedCase{"Version1OutOfRange", "version=1\nbest=-1\nmuted=0\n"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, AFileThatCannotBeReadIsLeftAloneAndNothingIsSavedThisRun) {
    fs::create_directories(folder);
    writeText(path, "version=2\nbest=5\nmuted=0\n");
    CaptureStdout out;
    {
        // The failure lasts as long as this object. Once the block ends, opening works again, so
        // the silence and the untouched file below come from the store's decision at open and not
        // from a failure that is still there.
        FailingSaveFileCalls denied;
        denied.openError = EACCES;
        store.open(folder);
    }
    const std::string said = out.take();
    EXPECT_EQ(said, "Couldn't read saved settings " + path +
                        ": Permission denied; starting with no best score and saving nothing "
                        "this run\n");

    setMuted(store, true);
    // True although the file holds 5: that value was never read, so this run starts at 0 and 2 is
    // a best in memory.
    EXPECT_TRUE(endGame(store, 2));
    EXPECT_EQ(out.take(), "");
    // An empty path is how the store shows that it saves nothing.
    EXPECT_EQ(store.path(), "");
    EXPECT_EQ(readAll(path), "version=2\nbest=5\nmuted=0\n");
    // Counts what lies in the folder: the settings file and nothing else, so the two changes
    // didn't even take the lock.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no .bad, no lock, no temporary";
}

TEST_F(SaveStoreTest, AReadErrorAtTheNextChangeStopsSavingWithOneLine) {
    startWith("version=2\nbest=5\nmuted=0\n", store);
    CaptureStdout out;
    {
        FailingSaveFileCalls failing;
        // The file was read without trouble at open. The error comes with the change, which reads
        // the file again before writing.
        failing.readError = EIO;
        setMuted(store, true);
    }
    EXPECT_EQ(out.take(), "Couldn't read saved settings " + path +
                              ": Input/output error; saving nothing more this run\n");
    EXPECT_TRUE(store.data().muted) << "the game goes on with the setting in memory";

    // Reading would work again here, but the store has stopped for the rest of the run: no second
    // line, no write.
    endGame(store, 9);
    EXPECT_EQ(out.take(), "");
    EXPECT_EQ(readAll(path), "version=2\nbest=5\nmuted=0\n");
    // Being set aside is for a file that was read and found damaged. After a failed read nothing
    // is known of its contents, so it stays where it is.
    EXPECT_FALSE(fs::exists(path + ".bad"));
}

// As root a mode of 000 stops no read, so the child gives up root first; a plain user runs the
// same steps as it is.
struct DeniedCase {
    const char* name;
    mode_t fileMode;
    mode_t folderMode;
};

void PrintTo(const DeniedCase& c, std::ostream* out) {
    *out << c.name;
}

class PermissionDeniedTest : public SaveStoreTest,
                             public ::testing::WithParamInterface<DeniedCase> {};

// Exit code with which the child says it couldn't give up root. GTEST_SKIP must run in the parent
// to have an effect there, so the child can only pass a number, and it must differ from the 0 of a
// finished run.
constexpr int kSkipped = 77;
// Serves as both the user and the group id.
constexpr uid_t kNobody = 65534;

TEST_P(PermissionDeniedTest, TheFileIsNeverWrittenOver) {
    fs::create_directories(folder);
    writeText(path, "version=2\nbest=5\nmuted=0\n");
    // Others may pass through the temporary directory without listing it. If they couldn't, a
    // child that gave up root would be refused there, before reaching the modes this test is
    // about.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
    const bool root = ::getuid() == 0;
    if (root) {
        // The child must own both, so that the owner bits of the modes below apply to it as they
        // do to a plain user.
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    // The file's mode is set before the folder's: with the folder at 0600 a plain user could no
    // longer reach the file through it.
    ASSERT_EQ(::chmod(path.c_str(), GetParam().fileMode), 0);
    ASSERT_EQ(::chmod(folder.c_str(), GetParam().folderMode), 0);

    // Begins before the fork, so the child inherits the redirected output and its lines can be
    // checked here.
    CaptureStdout out;
    const int code = inChild([&] {
        // The group goes first, because after setuid the process has no right left to change it.
        if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            return kSkipped;
        }
        SaveStore game;
        game.open(folder);
        setMuted(game, true);
        endGame(game, 9);
        return 0;
    });
    ::chmod(folder.c_str(), 0700);
    if (code == kSkipped) {
        GTEST_SKIP() << "could not give up root";
    }
    ASSERT_EQ(code, 0);
    EXPECT_EQ(out.take(), "Couldn't read saved settings " + path +
                              ": Permission denied; starting with no best score and saving "
                              "nothing this run\n");
    EXPECT_EQ(readAll(path), "version=2\nbest=5\nmuted=0\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// The first case denies the file itself. In the second the file would be readable, but a folder
// without its execute bit can't be passed through, so the lookup fails with the same error.
INSTANTIATE_TEST_SUITE_P(Table, PermissionDeniedTest,
                         ::testing::Values(DeniedCase{"FileMode000", 0000, 0700},
                                           DeniedCase{"FolderNotTraversable", 0600, 0600}),
                         [](const ::testing::TestParamInfo<DeniedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SaveStoreTest, OnlyOldTemporariesOfSavedFilesAreRemovedAtStart) {
    fs::create_directories(folder);
    // Both have six letters or digits after "settings.", the form of a temporary name. The second
    // is the unfilled pattern, which fits that form too.
    const std::vector<std::string> old = {"settings.a1B2c3", "settings.XXXXXX"};
    // Each misses the form in one way: an ending that is too short, an extra dot, five characters,
    // another file's name, or a dash among the six.
    const std::vector<std::string> kept = {"settings.bad",   "settings.2.bad", "settings.lock",
                                           "settings.a1B2c", "other.a1B2c3",   "settings.a-B2c3"};
    // Has the right form and is spared only by its age.
    const std::string young = "settings.Zz9yY8";
    for (const std::string& name : old) {
        writeText(dir.file("chutewise/" + name), "");
    }
    for (const std::string& name : kept) {
        writeText(dir.file("chutewise/" + name), "mine");
    }
    writeText(dir.file("chutewise/" + young), "version=2\n");
    // The name fits the form and the time is set back below, so being a directory is what must
    // save it.
    fs::create_directory(dir.file("chutewise/settings.f0lder"));
    // Uses the clock of file times, so the result can be given to last_write_time as it is.
    const auto twoMinutesAgo = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != young) {
            fs::last_write_time(entry.path(), twoMinutesAgo);
        }
    }

    CaptureStdout out;
    store.open(folder);
    EXPECT_EQ(out.take(), "");
    for (const std::string& name : old) {
        EXPECT_FALSE(fs::exists(dir.file("chutewise/" + name))) << name;
    }
    for (const std::string& name : kept) {
        // Comparing the contents also catches a file that was emptied or replaced, not just a
        // removed one.
        EXPECT_EQ(readAll(dir.file("chutewise/" + name)), "mine") << name;
    }
    EXPECT_TRUE(fs::exists(dir.file("chutewise/" + young))) << "may be another game's write";
    EXPECT_TRUE(fs::is_directory(dir.file("chutewise/settings.f0lder")));
}

// --- Two games, one file ------------------------------------------------------------

// Both games read the file at start; then their games end in the order given.
struct TwoGamesCase {
    const char* name;
    // The count of the game that ends first, played on the store named other; secondCount is
    // played on the fixture's store.
    int firstCount;
    int secondCount;
    // What endGame must return for the second game; the first always beats the starting best of 1.
    bool secondIsNewBest;
    int savedBest;
};

void PrintTo(const TwoGamesCase& c, std::ostream* out) {
    *out << c.name;
}

class TwoGamesTest : public SaveStoreTest, public ::testing::WithParamInterface<TwoGamesCase> {};

TEST_P(TwoGamesTest, ABestIsNeverLostToTheOtherGame) {
    const TwoGamesCase& c = GetParam();
    startWith("version=2\nbest=1\nmuted=0\n", store);
    SaveStore other;
    {
        CaptureStdout quiet;
        other.open(folder);
    }
    EXPECT_TRUE(endGame(other, c.firstCount));
    EXPECT_EQ(endGame(store, c.secondCount), c.secondIsNewBest);
    // The store also takes over the other game's best. In LowerAfterHigher it remembers 1 and ends
    // with 2, finds 6 in the file, and must show 6 from then on.
    EXPECT_EQ(store.data().best, c.savedBest) << "what the game-over screen shows";
    EXPECT_EQ(readAll(path), "version=2\nbest=" + std::to_string(c.savedBest) + "\nmuted=0\n");
}

INSTANTIATE_TEST_SUITE_P(Table, TwoGamesTest,
                         ::testing::Values(TwoGamesCase{"LowerAfterHigher", 6, 2, false, 6},
                                           TwoGamesCase{"HigherAfterLower", 2, 6, true, 6},
                                           TwoGamesCase{"EqualAfter", 6, 6, false, 6}),
                         [](const ::testing::TestParamInfo<TwoGamesCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SaveStoreTest, MInTheGameWithAStaleBestKeepsTheOthersBest) {
    startWith("version=2\nbest=1\nmuted=0\n", store);
    SaveStore other;
    other.open(folder);
    endGame(other, 6);
    // This store still remembers a best of 1. Writing its whole memory would undo the 6, so the
    // change has to be applied to what the file holds now.
    setMuted(store, true);
    EXPECT_EQ(readAll(path), "version=2\nbest=6\nmuted=1\n");

    // And the other way: a new best keeps the mute the other game just set.
    setMuted(other, false);
    setMuted(store, true);
    // The other store last set the mute off, while the file now says on. For the mute the file
    // counts, not the memory.
    EXPECT_TRUE(endGame(other, 8));
    EXPECT_EQ(readAll(path), "version=2\nbest=8\nmuted=1\n");
}

// The file lost its best (replaced by hand, or by an older game): this game's is written back.
TEST_F(SaveStoreTest, ALargerBestInMemoryIsWrittenBack) {
    startWith("version=2\nbest=12\nmuted=0\n", store);
    // Replaced after the store read 12, so file and memory disagree.
    writeText(path, "version=2\nbest=3\nmuted=0\n");
    setMuted(store, true);
    // Of the two bests the larger wins, 12 over 3. Taking the file's value as it stands would lose
    // this game's best.
    EXPECT_EQ(readAll(path), "version=2\nbest=12\nmuted=1\n");
}

TEST_F(SaveStoreTest, AGameHoldingTheLockTooLongCostsOneLineAndNothingIsWritten) {
    startWith("version=2\nbest=1\nmuted=0\n", store);
    // A lock taken through a descriptor of its own blocks this process's store as well.
    const FileDescriptor held(
        ::open(SaveLock::lockPathFor(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_EQ(::flock(held.get(), LOCK_EX), 0);
    // The store waits this long for the lock before giving up; a short time keeps the test quick.
    store.lockPatience = std::chrono::milliseconds(20);
    CaptureStdout out;
    // The result tells whether the count beat the best, not whether it was saved.
    EXPECT_TRUE(endGame(store, 4));
    EXPECT_EQ(countLinesStartingWith(out.take(), "Couldn't save settings to " + path + ": "), 1);
    EXPECT_EQ(readAll(path), "version=2\nbest=1\nmuted=0\n");
    EXPECT_EQ(store.data().best, 4);

    ASSERT_EQ(::flock(held.get(), LOCK_UN), 0);
    setMuted(store, true);
    // The 4 that couldn't be saved is still in memory and is larger than the file's 1, so it goes
    // along with the mute.
    EXPECT_EQ(readAll(path), "version=2\nbest=4\nmuted=1\n") << "the next change saves both";
}

// Real processes, each reading the file before the other's game ends. The child waits on a
// pipe for its turn, so the order is fixed without any waiting on time.
TEST_F(SaveStoreTest, TwoProcessesInBothOrders) {
    struct Order {
        bool childFirst;
        int childCount;
        int parentCount;
    };
    // In each order the first to end has the higher count, so the later one must find 6 or 9 in
    // the file and leave it there.
    for (const Order& order : {Order{true, 6, 2}, Order{false, 2, 6}, Order{false, 7, 9}}) {
        SCOPED_TRACE(order.childFirst ? "child first" : "parent first");
        SaveStore game;
        startWith("version=2\nbest=1\nmuted=0\n", game);
        int turn[2];
        ASSERT_EQ(::pipe(turn), 0);
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(turn[1]);
            SaveStore other;
            other.open(folder);
            char go = 0;
            // The child has closed its own copy of the write end, so if the parent goes away
            // without writing, read returns 0 and the child leaves instead of waiting forever.
            if (!order.childFirst && ::read(turn[0], &go, 1) != 1) {
                ::_exit(2);
            }
            const bool newBest = endGame(other, order.childCount);
            setMuted(other, true);
            ::_exit(newBest ? 1 : 0);
        }
        ::close(turn[0]);
        int status = 0;
        if (order.childFirst) {
            // Waiting for the child's exit is what puts its changes before the parent's game in
            // this order.
            ASSERT_EQ(::waitpid(child, &status, 0), child);
        }
        const bool parentNewBest = endGame(game, order.parentCount);
        if (!order.childFirst) {
            // Sent after endGame has returned, so the parent's write is complete before the child
            // goes on.
            ASSERT_EQ(::write(turn[1], "g", 1), 1);
            ASSERT_EQ(::waitpid(child, &status, 0), child);
        }
        ::close(turn[1]);
        ASSERT_TRUE(WIFEXITED(status));
        // The exit code is the only way back for the child's result: 1 for a new best, 0 for none.
        const bool childNewBest = WEXITSTATUS(status) == 1;
        // The first to end beats the old best of 1; the second only when it beats the first.
        EXPECT_EQ(childNewBest, order.childFirst || order.childCount > order.parentCount);
        EXPECT_EQ(parentNewBest, !order.childFirst || order.parentCount > order.childCount);
        const int best = std::max(order.childCount, order.parentCount);
        // The child sets the mute in each order. When it goes first, the parent still remembers
        // the mute as off and must keep the child's setting.
        EXPECT_EQ(readAll(path), "version=2\nbest=" + std::to_string(best) + "\nmuted=1\n");
    }
}

// Two processes changing the file at once, many times over. Each checks after every change
// that the file still holds its own last change: without the lock, a write made from a stale
// read undoes the other's change now and then.
TEST_F(SaveStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kRounds = 60;
    fs::create_directories(folder);
    // Reads without the lock. That works because a write renames a whole file into place, so a
    // reader sees the old text or the new one, never a part. A missing or unreadable text counts
    // as a best of -1, below any best the child has saved.
    const auto fileNow = [this] {
        const std::optional<SaveData> data = parseSaveData(readAll(path));
        return data.value_or(SaveData{-1, false});
    };
    std::fflush(stdout);
    const pid_t bests = ::fork();
    if (bests == 0) {
        SaveStore game;
        game.open(folder);
        int undone = 0;
        for (int best = 1; best <= kRounds; ++best) {
            endGame(game, best);
            // This process alone raises the best, so a lower value in the file can only come from
            // the other one writing back an older state.
            undone += fileNow().best < best ? 1 : 0;
        }
        ::_exit(undone == 0 ? 0 : 1);
    }
    int undone = 0;
    {
        SaveStore game;
        game.open(folder);
        for (int round = 0; round < kRounds; ++round) {
            // Starts with true and alternates, so each round differs from the one before and has
            // something to write. Round 59, the last, leaves the mute off, which is the muted=0
            // expected at the end.
            const bool muted = round % 2 == 0;
            setMuted(game, muted);
            undone += fileNow().muted != muted ? 1 : 0;
        }
    }
    int status = 0;
    // The final text is read only after the child is done; before that it could still change.
    ASSERT_EQ(::waitpid(bests, &status, 0), bests);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a best was undone";
    EXPECT_EQ(undone, 0) << "a mute setting was undone";
    EXPECT_EQ(readAll(path), "version=2\nbest=" + std::to_string(kRounds) + "\nmuted=0\n");
    // After 120 changes just the settings and the lock may remain; a forgotten temporary file
    // would show up here.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        EXPECT_TRUE(name == "settings" || name == "settings.lock") << name;
    }
}

}  // namespace
