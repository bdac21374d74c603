// The way to play, chosen on the title menu of the real game: Rush picked with a click is
// played (the live screen says so), kept in the settings file and shown again after a
// restart; Classic picked with the keys plays without the sign; --mode holds for its run only.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/game_process.h"
#include "support/screen_measures.h"
#include "support/temp_dir.h"

namespace {

const std::string kGameDir = CHUTEWISE_GAME_DIR;

// The mode line, second on the title menu, and its value at the line's right.
constexpr int kModeLineY = 334;
constexpr int kModeValueX0 = 430, kModeValueY0 = 324, kModeValueX1 = 528, kModeValueY1 = 344;
// The sign in the live game's top-right corner, where Rush says its name.
constexpr int kSignX0 = 730, kSignY0 = 12, kSignX1 = 786, kSignY1 = 38;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

double modeValueDifference(const Screenshot& a, const Screenshot& b) {
    return meanAbsoluteDifference(a, b, kModeValueX0, kModeValueY0, kModeValueX1, kModeValueY1);
}

double signDifference(const Screenshot& a, const Screenshot& b) {
    return meanAbsoluteDifference(a, b, kSignX0, kSignY0, kSignX1, kSignY1);
}

// The title as drawn once the settings are read (a still screen is drawn again then).
Screenshot settledTitle(GameProcess& game) {
    GameProcess::sleepSeconds(1.0);
    return game.screenshot();
}

bool showsTheModeOf(GameProcess& game, const Screenshot& title) {
    return game
        .waitForScreen([&](const Screenshot& shot) {
            return shot.width == 800 && modeValueDifference(title, shot) < 2.0;
        })
        .has_value();
}

bool exitsWithZero(GameProcess& game) {
    game.key("Escape");
    const std::optional<int> code = game.waitForExit(GameProcess::kPatience);
    return code.has_value() && *code == 0;
}

TEST(TitleMode, RushChosenOnTheMenuIsPlayedKeptAndShownAgain) {
    TempDir home;
    const std::string settings = home.file("chutewise/settings");
    Screenshot classicTitle;
    Screenshot rushTitle;
    Screenshot rushGame;
    {
        GameProcess game(kGameDir, home.path());
        ASSERT_TRUE(game.waitForWindow()) << game.output();
        classicTitle = settledTitle(game);
        game.click(400, kModeLineY);
        const std::optional<Screenshot> stepped = game.waitForScreen([&](const Screenshot& shot) {
            return shot.width == 800 && modeValueDifference(classicTitle, shot) > 8.0;
        });
        ASSERT_TRUE(stepped.has_value()) << "a click on the mode line should show the other mode";
        // Play lit again, as every run starts: Rush on the paper.
        game.key("Up");
        const std::optional<Screenshot> unlit = game.waitForScreen([&](const Screenshot& shot) {
            return shot.width == 800 && modeValueDifference(*stepped, shot) > 8.0;
        });
        ASSERT_TRUE(unlit.has_value()) << "Up should light Play again";
        rushTitle = *unlit;
        EXPECT_GT(modeValueDifference(classicTitle, rushTitle), 8.0);
        EXPECT_TRUE(GameProcess::waitUntil([&] {
            return readAll(settings).find("game_mode=1\n") != std::string::npos;
        })) << readAll(settings);
        EXPECT_EQ(game.running(), true) << "the click chose nothing else";
        rushGame = game.enterLiveGame();
        ASSERT_EQ(rushGame.width, 800) << "two clicks should still start the game";
        ASSERT_TRUE(exitsWithZero(game));
    }

    // The next run shows Rush on the menu; the keys step it back to Classic, which plays
    // without the sign.
    GameProcess again(kGameDir, home.path());
    ASSERT_TRUE(again.waitForWindow()) << again.output();
    EXPECT_TRUE(showsTheModeOf(again, rushTitle)) << "the kept mode should show on the menu";
    again.key("Down Right");
    EXPECT_TRUE(GameProcess::waitUntil([&] {
        return readAll(settings).find("game_mode=") == std::string::npos;
    })) << "Classic is the default, and not written: "
        << readAll(settings);
    const Screenshot classicGame = again.enterLiveGame();
    ASSERT_EQ(classicGame.width, 800);
    EXPECT_GT(signDifference(rushGame, classicGame), 20.0) << "Rush should say so, Classic not";
    ASSERT_TRUE(exitsWithZero(again));

    // --mode rush plays Rush for its run and leaves the kept Classic alone.
    const std::string kept = readAll(settings);
    GameProcess forRun(kGameDir, "./chutewise", {"--mode", "rush"}, home.path());
    ASSERT_TRUE(forRun.waitForWindow()) << forRun.output();
    EXPECT_TRUE(showsTheModeOf(forRun, rushTitle)) << "the menu should show the run's mode";
    const Screenshot forRunGame = forRun.enterLiveGame();
    ASSERT_EQ(forRunGame.width, 800);
    EXPECT_LT(signDifference(rushGame, forRunGame), 10.0) << "the run should play Rush";
    ASSERT_TRUE(exitsWithZero(forRun));
    EXPECT_EQ(readAll(settings), kept);
}

}  // namespace
