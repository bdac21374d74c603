// The real game with the keyboard only: the title menu, the instructions, the ramp cursor
// switching a ramp, a game to its end and the next one; and a setting changed on the settings
// screen, kept in the file and shown again after a restart.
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
// With every ramp but one off, a game lasts about a minute of game time.
constexpr double kGameLength = 300.0;

// Ramp 21 (row 2, column 5) falls from its upper-left corner; its square spans pixels
// 474..551 across and 261..338 down. The cursor's frame runs along the square's edges.
constexpr int kRamp21X0 = 481, kRamp21Y0 = 268, kRamp21X1 = 506, kRamp21Y1 = 296;
constexpr int kFrameX0 = 474, kFrameX1 = 477, kFrameY0 = 285, kFrameY1 = 315;
// The game speed's line on the settings screen: the left of the highlight bar when it is
// chosen, and its value at the right.
constexpr int kBarX0 = 170, kBarY0 = 190, kBarX1 = 250, kBarY1 = 212;
constexpr int kSpeedX0 = 540, kSpeedY0 = 188, kSpeedX1 = 640, kSpeedY1 = 214;

double fieldBrightness(const Screenshot& shot) {
    return brightness(shot.mean(150, 150, 300, 300));
}

// The game-over message is pure blue text.
bool showsGameOver(const Screenshot& shot) {
    return shot.width == 800 &&
           shot.shareDifferentFrom(Rgb{0, 0, 255}, 60, 190, 0, 620, 200) < 0.99;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Keyboard, AWholeGameIsPlayedWithTheKeysAlone) {
    GameProcess game(kGameDir);
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    // Play is lit on the title: Enter shows the instructions, Space goes on to the game.
    game.key("Return");
    ASSERT_TRUE(game.waitForScreen([](const Screenshot& shot) {
        return shot.width == 800 && fieldBrightness(shot) > 180.0;
    })) << "Enter on Play should show the instructions";
    game.key("space");
    const std::optional<Screenshot> field = game.waitForScreen(
        [](const Screenshot& shot) { return shot.width == 800 && fieldBrightness(shot) < 150.0; });
    ASSERT_TRUE(field.has_value()) << "Space on the instructions should start the game";
    const double off = warmth(field->mean(kRamp21X0, kRamp21Y0, kRamp21X1, kRamp21Y1));

    // The first key shows the frame on the middle ramp, the next moves it right, Space
    // switches the ramp under it.
    game.key("Right Right space");
    const std::optional<Screenshot> switched = game.waitForScreen([&](const Screenshot& shot) {
        return warmth(shot.mean(kRamp21X0, kRamp21Y0, kRamp21X1, kRamp21Y1)) > off + 25;
    });
    ASSERT_TRUE(switched.has_value()) << "ramp 21 should show as on";
    EXPECT_GT(brightness(switched->mean(kFrameX0, kFrameY0, kFrameX1, kFrameY1)), 200.0)
        << "the cursor's frame should show round ramp 21";

    ASSERT_TRUE(game.waitForOutput("./img/end.jpg", kGameLength)) << game.output();
    ASSERT_TRUE(game.waitForScreen(showsGameOver));
    // Enter plays again once the guard is over; pressed until it is.
    EXPECT_TRUE(GameProcess::waitUntil([&] {
        game.key("Return");
        GameProcess::sleepSeconds(0.5);
        const Screenshot shot = game.screenshot();
        return shot.width == 800 && !showsGameOver(shot) && fieldBrightness(shot) < 150.0;
    })) << "Enter should start the next game";

    game.key("Escape");
    const std::optional<int> code = game.waitForExit(GameProcess::kPatience);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
}

TEST(Keyboard, ASettingChangedIsFoundAgainAfterARestart) {
    TempDir home;
    const std::string settings = home.file("chutewise/settings");
    Screenshot before;
    Screenshot after;
    {
        GameProcess game(kGameDir, home.path());
        ASSERT_TRUE(game.waitForWindow()) << game.output();
        // Down past the mode to Settings and into it, then down to the game speed.
        game.key("Down Down Return Down Down");
        const auto onSpeed = [&](const Screenshot& shot) {
            return shot.width == 800 && warmth(shot.mean(kBarX0, kBarY0, kBarX1, kBarY1)) > 60.0;
        };
        const std::optional<Screenshot> shown = game.waitForScreen(onSpeed);
        ASSERT_TRUE(shown.has_value()) << "the settings screen should show";
        GameProcess::sleepSeconds(0.5);
        before = game.screenshot();
        game.key("Right");
        ASSERT_TRUE(GameProcess::waitUntil([&] {
            return readAll(settings).find("game_speed=75\n") != std::string::npos;
        })) << readAll(settings);
        ASSERT_TRUE(GameProcess::waitUntil([&] {
            after = game.screenshot();
            return meanAbsoluteDifference(before, after, kSpeedX0, kSpeedY0, kSpeedX1, kSpeedY1) >
                   5.0;
        })) << "the new speed should show";
        // Back to the title, and away.
        game.key("Escape");
        GameProcess::sleepSeconds(0.5);
        ASSERT_TRUE(game.running()) << "Escape on the settings goes back to the title";
        game.key("Escape");
        const std::optional<int> code = game.waitForExit(GameProcess::kPatience);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, 0);
    }

    GameProcess again(kGameDir, home.path());
    ASSERT_TRUE(again.waitForWindow()) << again.output();
    again.key("Down Down Return Down Down");
    EXPECT_TRUE(again.waitForScreen([&](const Screenshot& shot) {
        return shot.width == 800 &&
               meanAbsoluteDifference(after, shot, kSpeedX0, kSpeedY0, kSpeedX1, kSpeedY1) < 1.0;
    })) << "the speed should read 75 % again";
    EXPECT_NE(readAll(settings).find("game_speed=75\n"), std::string::npos);
}

// Quit on the title menu, chosen with the keys or the mouse, ends the game as Escape does.
TEST(Keyboard, QuitOnTheTitleMenuEndsTheGame) {
    for (const bool withKeys : {true, false}) {
        GameProcess game(kGameDir);
        ASSERT_TRUE(game.waitForWindow()) << game.output();
        if (withKeys) {
            game.key("Up Return");  // up from Play goes round to Quit
        } else {
            game.click(400, 436);  // the fifth line's middle
        }
        const std::optional<int> code = game.waitForExit(GameProcess::kPatience);
        ASSERT_TRUE(code.has_value()) << (withKeys ? "keys" : "click") << "\n" << game.output();
        EXPECT_EQ(*code, 0);
    }
}

}  // namespace
