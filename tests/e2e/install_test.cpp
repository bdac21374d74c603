// The installed game: `cmake --install` into a temporary DESTDIR, then the installed binary
// started from a folder that holds no data, as a player starts it from a menu or a shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kBinaryDir = CHUTEWISE_BINARY_DIR;
const std::string kPrefix = "/opt/chutewise";
const std::string kAppId = "io.github.chutewise.Chutewise";
const Rgb kClearGrey{127, 127, 127};

int countLines(const std::string& text, const std::string& part) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        n += line.find(part) != std::string::npos ? 1 : 0;
    }
    return n;
}

// Lines that report a picture, sound or font that could not be read.
std::string loadErrors(const std::string& output) {
    std::istringstream in(output);
    std::string line;
    std::string errors;
    while (std::getline(in, line)) {
        for (const char* sign : {"Couldn't", "failed", "ERROR", "no game data"}) {
            if (line.find(sign) != std::string::npos && line.rfind("ALSA lib", 0) != 0) {
                errors += line + "\n";
                break;
            }
        }
    }
    return errors;
}

// One install for the whole file: it copies every picture and sound.
class InstalledGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        stage = std::make_unique<TempDir>();
        const CommandResult installed =
            runCommand("DESTDIR='" + stage->path() + "' cmake --install '" + kBinaryDir +
                       "' --prefix " + kPrefix + " 2>&1");
        installLog = installed.output;
        installCode = installed.exitCode;
    }
    static void TearDownTestSuite() { stage.reset(); }

    void SetUp() override { ASSERT_EQ(installCode, 0) << installLog; }

    static std::string root() { return stage->path() + kPrefix; }
    static std::string executable() { return root() + "/" CHUTEWISE_BIN_DIR "/chutewise"; }

    static std::unique_ptr<TempDir> stage;
    static std::string installLog;
    static int installCode;
};

std::unique_ptr<TempDir> InstalledGame::stage;
std::string InstalledGame::installLog;
int InstalledGame::installCode = -1;

TEST_F(InstalledGame, StartedElsewhereShowsTheTitleAndPlaysWithoutLoadErrors) {
    const TempDir elsewhere;  // holds no img/
    GameProcess game(elsewhere.path(), executable(), {});
    ASSERT_TRUE(game.waitForWindow()) << game.output();

    const Screenshot title = game.screenshot();
    ASSERT_EQ(title.width, 800);
    EXPECT_GT(title.shareDifferentFrom(kClearGrey, 4, 0, 0, 800, 600), 0.9);
    EXPECT_GT(title.shareDifferentFrom(title.at(400, 300), 30, 0, 0, 800, 600), 0.2);

    // Into the live game, which reads the background pictures and the font.
    game.click(400, 300);
    game.click(400, 300);
    std::string output;
    for (int i = 0; i < 100 && countLines(output, "Loaded texture ./img/fg.png") == 0; ++i) {
        GameProcess::sleepSeconds(0.1);
        output = game.output();
    }
    EXPECT_TRUE(game.running());
    game.key("Escape");
    EXPECT_EQ(game.waitForExit(10.0), 0);

    output = game.output();
    // The harness fixes the seed, and the game says so first.
    EXPECT_EQ(output.rfind("Random seed 1\n", 0), 0u) << output;
    EXPECT_EQ(countLines(output, "Loaded texture ./img/splash.jpg"), 1) << output;
    EXPECT_EQ(countLines(output, "Loaded texture ./img/fg.png"), 1) << output;
    EXPECT_EQ(countLines(output, "Loaded sound ") + countLines(output, "Loaded loop "), 8)
        << output;
    EXPECT_EQ(loadErrors(output), "");
}

TEST_F(InstalledGame, DesktopFilesLieWhereTheDesktopLooks) {
    const std::string share = root() + "/share";
    const std::string binary = std::string("/") + CHUTEWISE_BIN_DIR + "/chutewise";
    const std::string files[] = {binary,
                                 "/share/applications/" + kAppId + ".desktop",
                                 "/share/metainfo/" + kAppId + ".metainfo.xml",
                                 "/share/man/man6/chutewise.6.gz",
                                 "/share/chutewise/img/splash.jpg",
                                 "/share/chutewise/sounds/bg.mp3"};
    for (const std::string& file : files) {
        EXPECT_TRUE(fs::is_regular_file(root() + file)) << file;
    }
    // The font is found through its name, whether linked or copied.
    EXPECT_TRUE(fs::is_regular_file(share + "/chutewise/ARIBLK.TTF"));
    for (const int size : {48, 64, 128, 256}) {
        const std::string px = std::to_string(size);
        std::string icon = share + "/icons/hicolor/";
        icon.append(px).append("x").append(px).append("/apps/").append(kAppId).append(".png");
        std::string identify = "identify -format '%w %h %[channels]' '";
        identify.append(icon).append("'");
        const CommandResult dims = runCommand(identify);
        std::string wanted = px;
        wanted.append(" ").append(px).append(" srgba");
        EXPECT_EQ(dims.output.rfind(wanted, 0), 0u) << icon << ": " << dims.output;
    }
}

TEST(GameWithoutData, NamesWhereItLookedAndExitsBeforeAnyWindow) {
    // The binary alone in a bin/ folder, started from a folder without img/.
    const TempDir prefix;
    const TempDir elsewhere;
    fs::create_directories(prefix.file("bin"));
    fs::copy_file(std::string(CHUTEWISE_GAME_DIR) + "/chutewise", prefix.file("bin/chutewise"));
    fs::permissions(prefix.file("bin/chutewise"), fs::perms::owner_exec, fs::perm_options::add);
    const CommandResult run = runCommand("cd '" + elsewhere.path() + "' && env -u DISPLAY '" +
                                         prefix.file("bin/chutewise") + "' 2>&1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "chutewise: no game data (an img/ folder) in " + elsewhere.path() +
                              " nor in " + prefix.file("share/chutewise") + "\n");
}

}  // namespace
