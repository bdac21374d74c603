// The real binary keeps its records in XDG_DATA_HOME: the best shows on the middle plate of
// the next run, M mutes with a sign on screen and is kept (upgrading a file of the first
// format, with old temporaries gone), and a hostile file costs one line.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

const std::string kGameDir = CHUTEWISE_GAME_DIR;

// The middle plate under the field, in window pixels, and the corner the sign appears in.
constexpr int kPlateX0 = 313, kPlateY0 = 560, kPlateX1 = 488, kPlateY1 = 596;
constexpr int kSignX0 = 10, kSignY0 = 10, kSignX1 = 120, kSignY1 = 42;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeSettings(const TempDir& home, const std::string& text) {
    std::filesystem::create_directories(home.file("chutewise"));
    std::ofstream(home.file("chutewise/settings"), std::ios::binary) << text;
}

// Width in pixels of the dark text on the middle plate, or 0 when there is none.
int plateTextWidth(const Screenshot& shot) {
    int left = kPlateX1;
    int right = kPlateX0;
    for (int y = kPlateY0; y < kPlateY1; ++y) {
        for (int x = kPlateX0; x < kPlateX1; ++x) {
            const Rgb c = shot.at(x, y);
            if (c.r + c.g + c.b < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right >= left ? right - left + 1 : 0;
}

// Goes past the title into the live game and returns the live screen once its middle plate
// shows a settled text.
Screenshot liveScreen(GameProcess& game) {
    EXPECT_TRUE(game.waitForWindow()) << game.output();
    // Waits for the live screen itself: the instructions' dark border fills the plate's place
    // and would pass for settled text on a slow machine.
    Screenshot shot = game.enterLiveGame();
    EXPECT_EQ(shot.width, 800) << "the live game did not start";
    GameProcess::waitUntil([&] {
        const Screenshot next = game.screenshot();
        const bool settled =
            plateTextWidth(next) > 0 &&
            meanAbsoluteDifference(shot, next, kPlateX0, kPlateY0, kPlateX1, kPlateY1) == 0.0;
        shot = next;
        return settled;
    });
    return shot;
}

TEST(Records, TheBestFromTheFileShowsOnTheMiddlePlate) {
    int noBest = 0;
    {
        TempDir none;
        GameProcess fresh(kGameDir, none.path());
        noBest = plateTextWidth(liveScreen(fresh));
    }
    ASSERT_GT(noBest, 40) << "\"Best: 0\" should show";

    TempDir kept;
    writeSettings(kept, "version=2\nbest=99999\nmuted=0\n");
    GameProcess again(kGameDir, kept.path());
    const int bigBest = plateTextWidth(liveScreen(again));
    EXPECT_GT(bigBest, noBest + 40) << "four more digits on the plate";
    EXPECT_EQ(again.output().find("saved settings"), std::string::npos) << again.output();
}

// Started on a file of the first format and an old temporary left by a killed write.
TEST(Records, MShowsASignOnTheTitleAndTheSettingIsKept) {
    TempDir home;
    writeSettings(home, "version=1\nbest=7\nmuted=0\n");
    const std::string leftOver = home.file("chutewise/settings.q7Rt2x");
    std::ofstream(leftOver) << "version=1\n";
    std::filesystem::last_write_time(
        leftOver, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    GameProcess game(kGameDir, home.path());
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    const Screenshot before = game.screenshot();
    const auto changeInCorner = [&] {
        return meanAbsoluteDifference(before, game.screenshot(), kSignX0, kSignY0, kSignX1,
                                      kSignY1);
    };

    game.key("m");
    // The sign covers the title's corner for a moment, then goes away by itself.
    EXPECT_TRUE(GameProcess::waitUntil([&] { return changeInCorner() > 60.0; }))
        << "no sign appeared";
    EXPECT_EQ(readAll(home.file("chutewise/settings")), "version=2\nbest=7\nmuted=1\n");
    EXPECT_FALSE(std::filesystem::exists(leftOver));
    EXPECT_TRUE(GameProcess::waitUntil([&] { return changeInCorner() < 2.0; }))
        << "the sign stayed";

    game.key("M");
    EXPECT_TRUE(GameProcess::waitUntil([&] {
        return readAll(home.file("chutewise/settings")) == "version=2\nbest=7\nmuted=0\n";
    }));
    EXPECT_TRUE(game.running());
    game.key("Escape");
    EXPECT_EQ(game.waitForExit(GameProcess::kPatience), 0);
}

// A FIFO where the file should be would stall a plain read for ever.
TEST(Records, AHostileFileCostsOneLineAndTheGamePlaysOn) {
    TempDir home;
    std::filesystem::create_directories(home.file("chutewise"));
    ASSERT_EQ(mkfifo(home.file("chutewise/settings").c_str(), 0600), 0);
    GameProcess game(kGameDir, home.path());
    const int plate = plateTextWidth(liveScreen(game));
    EXPECT_GT(plate, 0) << "the live game runs";
    const std::string output = game.output();
    EXPECT_NE(output.find("Couldn't read saved settings"), std::string::npos) << output;
    game.key("Escape");
    EXPECT_EQ(game.waitForExit(GameProcess::kPatience), 0);
}

}  // namespace
