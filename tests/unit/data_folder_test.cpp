// Where the game reads its data from: the working directory when it holds img/, else the
// installed folder beside the executable's bin/, else nowhere (one line, no start).
#include "shell/data_folder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Both strings are macros set at compile time. kDataFromBin has to be relative, because joining an
// absolute path with the / operator of std::filesystem would discard the prefix in front of it.
const std::string kDataFromBin = CHUTEWISE_DATA_FROM_BIN;
const std::string kBinDir = CHUTEWISE_BIN_DIR;

// A prefix as an install makes it: bin/chutewise and, when asked, share/chutewise/img/.
struct Prefix {
    explicit Prefix(bool withData) {
        fs::create_directories(root.path() + "/" + kBinDir);
        if (withData) {
            fs::create_directories(data() + "/img");
        }
    }
    // Only the path is made up; no executable file is created, since the lookup needs just its
    // location.
    std::string executable() const { return root.path() + "/" + kBinDir + "/chutewise"; }
    std::string data() const {
        // Normalising works on the text alone, so it also serves a prefix without data. For
        // instance, root/bin joined with ../share/chutewise becomes root/share/chutewise.
        return (fs::path(root.path() + "/" + kBinDir) / kDataFromBin).lexically_normal();
    }

    TempDir root;
};

TEST(InstalledDataFolder, IsShareChutewiseBesideTheBinFolder) {
    // The answer is computed from the path of the executable, so nothing has to exist at these
    // places.
    EXPECT_EQ(installedDataFolder("/usr/" + kBinDir + "/chutewise"), "/usr/share/chutewise");
    EXPECT_EQ(installedDataFolder("/opt/chutewise/" + kBinDir + "/chutewise"),
              "/opt/chutewise/share/chutewise");
}

TEST(FindDataFolder, WorkingDirectoryWithImgComesFirst) {
    TempDir work;
    fs::create_directories(work.file("img"));
    // Both places hold img/ here, so only the order of the search decides.
    const Prefix installed(true);
    EXPECT_EQ(findDataFolder(work.path(), installed.executable()), work.path());
}

TEST(FindDataFolder, ElseTheInstalledFolder) {
    TempDir work;
    const Prefix installed(true);
    EXPECT_EQ(findDataFolder(work.path(), installed.executable()), installed.data());
}

TEST(FindDataFolder, SoundsAloneDoNotMakeADataFolder) {
    TempDir work;
    fs::create_directories(work.file("sounds"));
    const Prefix installed(false);
    // This also creates the data folder itself, which shows that its existence without img/ does
    // not count.
    fs::create_directories(installed.data() + "/sounds");
    EXPECT_EQ(findDataFolder(work.path(), installed.executable()), std::nullopt);
}

TEST(FindDataFolder, AFileNamedImgIsNotAFolder) {
    TempDir work;
    work.write("img", "not a folder");
    const Prefix installed(false);
    EXPECT_EQ(findDataFolder(work.path(), installed.executable()), std::nullopt);
}

TEST(FindDataFolder, UnknownExecutableLeavesOnlyTheWorkingDirectory) {
    TempDir work;
    // An empty executable path gives no second place to look, so the result depends on img/ in the
    // working directory alone, before and after it is created.
    EXPECT_EQ(findDataFolder(work.path(), ""), std::nullopt);
    fs::create_directories(work.file("img"));
    EXPECT_EQ(findDataFolder(work.path(), ""), work.path());
}

// Runs enterDataFolder from another working directory and comes back afterwards.
class EnterDataFolder : public ::testing::Test {
protected:
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow. current_path returns an absolute path, which makes the return possible from
    // anywhere.
    void SetUp() override { saved = fs::current_path(); }
    void TearDown() override { fs::current_path(saved); }

    fs::path saved;
};

TEST_F(EnterDataFolder, StaysInAWorkingDirectoryThatHoldsImg) {
    TempDir work;
    fs::create_directories(work.file("img"));
    fs::current_path(work.path());
    std::ostringstream err;
    EXPECT_TRUE(enterDataFolder(err));
    EXPECT_EQ(fs::current_path(), fs::path(work.path()));
    EXPECT_EQ(err.str(), "");
}

TEST_F(EnterDataFolder, WithoutDataWritesOneLineNamingBothPlacesAndStaysPut) {
    // This test binary has no share/chutewise beside its folder.
    TempDir work;
    fs::current_path(work.path());
    std::ostringstream err;
    EXPECT_FALSE(enterDataFolder(err));
    EXPECT_EQ(fs::current_path(), fs::path(work.path()));
    const std::string line = err.str();
    // On Linux this link names the running test binary, so the expected line is built from the
    // same executable location whatever the build folder is called.
    const std::string installed = installedDataFolder(fs::read_symlink("/proc/self/exe"));
    EXPECT_EQ(line, "chutewise: no game data (an img/ folder) in " + work.path() + " nor in " +
                        installed + "\n");
}

}  // namespace
