// The saved-settings file on disk: where it lives, what reading makes of every kind of thing
// found at its path, the errors a disk can give, setting a damaged file aside, and the atomic
// write.
#include "core/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "core/save_location.h"
#include "support/capture_stdout.h"
#include "support/failing_save_file_calls.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Outcome = SaveFileRead::Outcome;

// Reads the bytes without going through readSaveFile, so that checks on written files don't lean
// on the code under test. A file that can't be opened gives an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// --- Where the file lives -------------------------------------------------------------

struct LocationCase {
    // Also becomes the last part of the gtest name, so it must be unique within the table and made
    // of letters and digits.
    const char* name;
    // The values are passed in as arguments, so the test never touches the real environment. A
    // null pointer stands for a variable that is not set and "" for one that is set but empty; the
    // table expects the same result from both.
    const char* xdgDataHome;
    const char* home;
    // Empty when neither variable gives a usable folder.
    std::optional<std::string> folder;
};

void PrintTo(const LocationCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveFolderTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(SaveFolderTest, FollowsXdgDataHomeThenHome) {
    const LocationCase& c = GetParam();
    EXPECT_EQ(saveFolder(c.xdgDataHome, c.home), c.folder);
}

// Only absolute paths count. With "data" and "/home/ann" the first is passed over and the result
// is /home/ann/.local/share/chutewise; with a relative home and nothing else there is no folder at
// all, rather than one that depends on the current directory.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveFolderTest,
    ::testing::Values(
        LocationCase{"XdgWins", "/data", "/home/ann", "/data/chutewise"},
        LocationCase{"XdgAlone", "/data", nullptr, "/data/chutewise"},
        LocationCase{"HomeWhenXdgUnset", nullptr, "/home/ann", "/home/ann/.local/share/chutewise"},
        LocationCase{"HomeWhenXdgEmpty", "", "/home/ann", "/home/ann/.local/share/chutewise"},
        LocationCase{"RelativeXdgIgnored", "data", "/home/ann", "/home/ann/.local/share/chutewise"},
        LocationCase{"DotRelativeXdgIgnored", "./data", "/home/ann",
                     "/home/ann/.local/share/chutewise"},
        LocationCase{"Neither", nullptr, nullptr, std::nullopt},
        LocationCase{"BothEmpty", "", "", std::nullopt},
        LocationCase{"RelativeXdgAndNoHome", "data", nullptr, std::nullopt},
        LocationCase{"RelativeHome", nullptr, "home/ann", std::nullopt}),
    [](const ::testing::TestParamInfo<LocationCase>& info) {
        return std::string(info.param.name);
    });

// --- Reading whatever lies at the path ------------------------------------------------

struct ReadCase {
    const char* name;
    // Puts something at path (inside a fresh folder).
    std::function<void(const TempDir& dir, const std::string& path)> make;
    Outcome outcome;
    SaveData data;  // expected when loaded; the defaults otherwise
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

// The stream is a temporary that is closed at the end of the statement, so the whole text is in
// the file before the caller goes on. Text already in the file is replaced.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class ReadSaveFileTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadSaveFileTest, LoadsOnlyAValidRegularFileAndNeverBlocks) {
    const ReadCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("settings");
    // Each case has a fresh folder, so whatever lies at the path comes from make alone; the
    // Missing case leaves it empty.
    c.make(dir, path);
    const SaveFileRead read = readSaveFile(path);
    EXPECT_EQ(read.outcome, c.outcome) << read.problem;
    EXPECT_EQ(read.data, c.data);
    // Only damaged and unreadable come with a reason. A missing file is an ordinary state, and a
    // single setting that fell back, as in HugeNumberFallsBackAlone, still counts as loaded with
    // no problem given.
    EXPECT_EQ(read.problem.empty(), c.outcome == Outcome::loaded || c.outcome == Outcome::missing)
        << read.problem;
}

// Damaged means that a regular file was read and its text refused; unreadable means that there was
// something at the path which could not be read as a regular file. The link to /dev/zero belongs
// to the second kind: it opens without trouble but would supply bytes without end.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadSaveFileTest,
    ::testing::Values(
        ReadCase{"Missing", [](const TempDir&, const std::string&) {}, Outcome::missing, {}},
        ReadCase{"Valid",
                 [](const TempDir&, const std::string& p) {
                     writeText(p, "version=2\nbest=37\nmuted=1\n");
                 },
                 Outcome::loaded,
                 {37, true}},
        ReadCase{"ValidThroughALink",
                 [](const TempDir& d, const std::string& p) {
                     writeText(d.file("real"), "version=1\nbest=5\nmuted=0\n");
                     // Reading follows a link to a regular file. Writing does not, as a test
                     // further down shows.
                     fs::create_symlink(d.file("real"), p);
                 },
                 Outcome::loaded,
                 {5, false}},
        ReadCase{
            "DanglingLink",
            [](const TempDir& d, const std::string& p) { fs::create_symlink(d.file("gone"), p); },
            Outcome::missing,
            {}},
        ReadCase{"Empty",
                 [](const TempDir&, const std::string& p) { writeText(p, ""); },
                 Outcome::damaged,
                 {}},
        ReadCase{"Garbage",
                 [](const TempDir&, const std::string& p) { writeText(p, "best score: lots\n"); },
                 Outcome::damaged,
                 {}},
        ReadCase{"Version1",
                 [](const TempDir&, const std::string& p) {
                     writeText(p, "version=1\nbest=37\nmuted=1\n");
                 },
                 Outcome::loaded,
                 {37, true}},
        ReadCase{"Version1Negative",
                 [](const TempDir&, const std::string& p) {
                     writeText(p, "version=1\nbest=-1\nmuted=0\n");
                 },
                 Outcome::damaged,
                 {}},
        ReadCase{"HugeNumberFallsBackAlone",
                 [](const TempDir&, const std::string& p) {
                     // The number is ten times 2 to the power 64, too large for any 64-bit
                     // integer, and arithmetic that wrapped round would turn it into 0 unnoticed.
                     // Here best falls back to 0 while muted=1 is still read.
                     writeText(p, "version=2\nbest=184467440737095516160\nmuted=1\n");
                 },
                 Outcome::loaded,
                 {0, true}},
        ReadCase{"Binary",
                 [](const TempDir&, const std::string& p) {
                     std::string noise;
                     for (int i = 0; i < 200; ++i) {
                         // Since 37 is odd, the 200 bytes all differ, starting 11, 48, 85. They
                         // include a zero byte, at i = 145, and they are the same on every run.
                         noise.push_back(static_cast<char>(i * 37 + 11));
                     }
                     writeText(p, noise);
                 },
                 Outcome::damaged,
                 {}},
        ReadCase{"Oversized",
                 [](const TempDir&, const std::string& p) {
                     // Three valid lines followed by a mebibyte of spaces: a regular file that is
                     // too long is damaged, not unreadable.
                     writeText(p, "version=1\nbest=3\nmuted=0\n" + std::string(1 << 20, ' '));
                 },
                 Outcome::damaged,
                 {}},
        ReadCase{"LinkToDevZero",
                 [](const TempDir&, const std::string& p) { fs::create_symlink("/dev/zero", p); },
                 Outcome::unreadable,
                 {}},
        ReadCase{"Folder",
                 [](const TempDir&, const std::string& p) { fs::create_directory(p); },
                 Outcome::unreadable,
                 {}},
        // Opening a FIFO with no writer would wait for one for ever.
        ReadCase{
            "Fifo",
            [](const TempDir&, const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
            Outcome::unreadable,
            {}},
        ReadCase{"LinkLoop",
                 [](const TempDir&, const std::string& p) { fs::create_symlink(p, p); },
                 Outcome::unreadable,
                 {}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ReadSaveFilePathTest, APathThroughAFileFindsNothing) {
    TempDir dir;
    writeText(dir.file("settings"), "version=1\nbest=3\nmuted=0\n");
    // The path treats a regular file as a folder, which the system reports with a different error
    // from a plain missing name. Both must come out as missing.
    const SaveFileRead read = readSaveFile(dir.file("settings") + "/settings");
    EXPECT_EQ(read.outcome, Outcome::missing);
    EXPECT_EQ(read.data, SaveData{});
}

// --- Writing --------------------------------------------------------------------------

TEST(WriteSaveFileTest, MakesTheFoldersAndWritesTheTextLeavingNoTemporaryFile) {
    TempDir dir;
    const std::string folder = dir.file("data/chutewise");
    const std::string path = saveFilePath(folder);
    // An empty result means success; on failure it holds the reason. Neither data nor
    // data/chutewise exists yet, so the write has to make both.
    ASSERT_EQ(writeSaveFile(path, SaveData{12, true}), std::nullopt);

    EXPECT_EQ(readAll(path), "version=2\nbest=12\nmuted=1\n");
    for (const std::string& made : {dir.file("data"), folder}) {
        struct stat info {};
        ASSERT_EQ(stat(made.c_str(), &info), 0) << made;
        // Both new folders must be open to their owner alone, the outer one as well as the last.
        // The mask removes the file-type bits that st_mode also carries.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // With the count below, this shows that the settings file is the only thing in the folder,
        // so the temporary file used for the write is gone.
        EXPECT_EQ(entry.path().string(), path);
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(WriteSaveFileTest, ReplacesTheOldFileWholeAndALinkIsReplacedNotFollowed) {
    TempDir dir;
    const std::string path = dir.file("settings");
    writeText(dir.file("elsewhere"), "keep me");
    // A write that simply opened the path would go through this link and overwrite "keep me".
    // Putting a finished file in its place replaces the link and leaves its target alone.
    fs::create_symlink(dir.file("elsewhere"), path);

    ASSERT_EQ(writeSaveFile(path, SaveData{3, false}), std::nullopt);
    EXPECT_EQ(readAll(path), "version=2\nbest=3\nmuted=0\n");
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(readAll(dir.file("elsewhere")), "keep me");

    // The second write meets a regular file instead of a link, and must replace that too.
    ASSERT_EQ(writeSaveFile(path, SaveData{4, true}), std::nullopt);
    EXPECT_EQ(readSaveFile(path).data, (SaveData{4, true}));
}

TEST(WriteSaveFileTest, SaysWhyWhenTheFolderCannotBeMade) {
    TempDir dir;
    // A regular file stands where a parent folder is needed, so making the folder fails whatever
    // the permissions are.
    writeText(dir.file("blocker"), "a file where the folder should be");
    const std::optional<std::string> problem =
        writeSaveFile(saveFilePath(dir.file("blocker/chutewise")), SaveData{1, false});
    ASSERT_TRUE(problem.has_value());
    // The message has to name the path at fault, not just give the system's error text.
    EXPECT_NE(problem->find("blocker"), std::string::npos) << *problem;
    EXPECT_EQ(readAll(dir.file("blocker")), "a file where the folder should be");
}

TEST(WriteSaveFileTest, AFolderInTheWayOfTheFileIsReportedAndNoTemporaryFileStays) {
    TempDir dir;
    // The folder named settings holds another one, so it can be neither replaced by a file nor
    // removed as an empty folder.
    fs::create_directories(dir.file("chutewise/settings/inside"));
    EXPECT_TRUE(writeSaveFile(dir.file("chutewise/settings"), SaveData{1, false}).has_value());
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(dir.file("chutewise"))) {
        static_cast<void>(entry);
        ++entries;
    }
    // The one entry is the folder that was in the way; a second would be a temporary file left
    // behind by the failed write.
    EXPECT_EQ(entries, 1);
}

// --- Errors only a disk gives -----------------------------------------------------------

struct DiskErrorCase {
    const char* name;
    int openError;  // 0: the open succeeds
    int readError;  // 0: the read succeeds
};

void PrintTo(const DiskErrorCase& c, std::ostream* out) {
    *out << c.name;
}

// Makes the chosen system error happen on demand, since a real disk can't be made to fail this way
// in a test. In each row one of the two errors is 0, so a single step fails at a time.
class DiskErrorTest : public ::testing::TestWithParam<DiskErrorCase> {
protected:
    void SetUp() override {
        calls_.openError = GetParam().openError;
        calls_.readError = GetParam().readError;
    }

private:
    // A member and not a local of SetUp, so that it is still alive while the test body runs. gtest
    // builds a new fixture for each case, so no error setting carries over to the next.
    FailingSaveFileCalls calls_;
};

// A file that was there but could not be read is not a damaged file: it must never be
// replaced, so it is told apart from one that was read and found wrong.
TEST_P(DiskErrorTest, AReadErrorMakesTheFileUnreadableNotDamaged) {
    TempDir dir;
    // The text is valid and would load with a best of 5, so the failure can only come from the
    // error that was set up.
    const std::string path = dir.write("settings", "version=2\nbest=5\nmuted=0\n");
    const SaveFileRead read = readSaveFile(path);
    EXPECT_EQ(read.outcome, Outcome::unreadable);
    // The problem is exactly the system's text for the error that was set: EACCES for OpenDenied,
    // and EIO for ReadIoError, whose openError is 0.
    EXPECT_EQ(read.problem, std::strerror(GetParam().openError != 0 ? GetParam().openError
                                                                    : GetParam().readError));
    // The defaults, not the best of 5 that is in the file: nothing of it may leak out after a
    // failed read.
    EXPECT_EQ(read.data, SaveData{});
}

INSTANTIATE_TEST_SUITE_P(Table, DiskErrorTest,
                         ::testing::Values(DiskErrorCase{"OpenDenied", EACCES, 0},
                                           DiskErrorCase{"OpenIoError", EIO, 0},
                                           DiskErrorCase{"TooManyOpenFiles", EMFILE, 0},
                                           DiskErrorCase{"ReadIoError", 0, EIO}),
                         [](const ::testing::TestParamInfo<DiskErrorCase>& info) {
                             return std::string(info.param.name);
                         });

// --- Setting a damaged file aside ---------------------------------------------------------

TEST(SetAsideSaveFileTest, TakesTheFirstFreeBadNameAndNeverReplacesAnEarlierOne) {
    TempDir dir;
    const std::string path = dir.file("settings");
    // The order matters, because each round leaves its file behind and so takes that name from the
    // next. The numbering starts at 2: settings.bad, settings.2.bad, settings.3.bad.
    for (const std::string& expected : {path + ".bad", path + ".2.bad", path + ".3.bad"}) {
        const std::string content = "damaged as " + expected;
        writeText(path, content);
        EXPECT_EQ(setAsideSaveFile(path), expected);
        // The file is moved, not copied, which leaves the path free for a new one.
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(readAll(expected), content);
    }
    EXPECT_EQ(readAll(path + ".bad"), "damaged as " + path + ".bad") << "the first one stays";
}

TEST(SetAsideSaveFileTest, NothingToSetAsideIsAFailure) {
    TempDir dir;
    EXPECT_EQ(setAsideSaveFile(dir.file("settings")), std::nullopt);
    // A failed attempt must not leave an empty .bad file, which would use up the first name.
    EXPECT_FALSE(fs::exists(dir.file("settings.bad")));
}

}  // namespace
