// The real game played with the mouse under Xvfb: ramps, falling mail, game over, a new game.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "support/game_process.h"
#include "support/screen_measures.h"

namespace {

const std::string kGameDir = CHUTEWISE_GAME_DIR;

// Ramp 20 lies in the middle of its row, over the middle column; ramp 16 at the left end of the
// same row, beside the left column.
const Pixel kOnRamp20 = onRamp(kRamp20, 800, 600);
const Pixel kOnRamp16 = onRamp(kRamp16, 800, 600);
// With every ramp off, a game lasts about a minute of game time, which a busy machine stretches.
constexpr double kGameLength = 300.0;
// A point away from every ramp line.
constexpr int kAwayX = 700, kAwayY = 550;
// Where "Lives: %d" is written, and where the game-over message starts.
constexpr int kLivesX0 = 530, kLivesY0 = 555, kLivesX1 = 700, kLivesY1 = 598;
constexpr int kMessageX0 = 190, kMessageY0 = 0, kMessageX1 = 620, kMessageY1 = 200;
// The game-over screen's prompt to click, on the dark label at the foot of the window.
constexpr int kPromptX0 = 240, kPromptY0 = 560, kPromptX1 = 560, kPromptY1 = 584;

// Share of strongly blue pixels: the game-over message is pure blue text.
double blueShare(const Screenshot& shot) {
    long blue = 0;
    long n = 0;
    for (int y = kMessageY0; y < kMessageY1; ++y) {
        for (int x = kMessageX0; x < kMessageX1; ++x) {
            const Rgb c = shot.at(x, y);
            if (c.b > 120 && c.r < 90 && c.g < 90) {
                ++blue;
            }
            ++n;
        }
    }
    return static_cast<double>(blue) / n;
}

// Share of light pixels on the prompt's dark label: the words in full, not dimmed.
double promptLightShare(const Screenshot& shot) {
    long light = 0;
    long n = 0;
    for (int y = kPromptY0; y < kPromptY1; ++y) {
        for (int x = kPromptX0; x < kPromptX1; ++x) {
            const Rgb c = shot.at(x, y);
            if (c.r > 190 && c.g > 190) {
                ++light;
            }
            ++n;
        }
    }
    return static_cast<double>(light) / n;
}

class LiveGame : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameProcess>(kGameDir);
        ASSERT_TRUE(game->waitForWindow()) << game->output();
        firstField = game->enterLiveGame();
        ASSERT_EQ(firstField.width, 800) << "the game never started";
        // Mail may already be falling in it on a slow machine: nothing below relies on the
        // field being empty where mail can be.
    }

    // Waits until the game-over screen shows its blue message.
    std::optional<Screenshot> waitForGameOver() {
        if (!game->waitForOutput("./img/end.jpg", kGameLength)) {
            return std::nullopt;
        }
        return game->waitForScreen([](const Screenshot& shot) { return blueShare(shot) > 0.01; });
    }

    std::unique_ptr<GameProcess> game;
    Screenshot firstField;
};

TEST_F(LiveGame, ReleaseOnRamp20SwitchesItOnThenOff) {
    const double off = rampWarmth(firstField, kRamp20);
    game->click(kOnRamp20.x, kOnRamp20.y);
    game->moveTo(kAwayX, kAwayY);  // the highlight goes with the pointer
    EXPECT_TRUE(game->waitForScreen([&](const Screenshot& shot) {
        return rampWarmth(shot, kRamp20) > off + 25;
    })) << "the on picture should show in the cell";

    game->click(kOnRamp20.x, kOnRamp20.y);
    game->moveTo(kAwayX, kAwayY);
    EXPECT_TRUE(game->waitForScreen([&](const Screenshot& shot) {
        return std::abs(rampWarmth(shot, kRamp20) - off) <= 6;
    })) << "a second release switches it off";
    EXPECT_TRUE(game->running());
}

// Pressed on ramp 20 and released away from every ramp, then ramp 16 clicked: once ramp 16
// shows as on, the game has handled the press and the release before it.
TEST_F(LiveGame, PressAloneDoesNotSwitchARamp) {
    const double ramp20Off = rampWarmth(firstField, kRamp20);
    const double ramp16Off = rampWarmth(firstField, kRamp16);
    game->press(kOnRamp20.x, kOnRamp20.y);
    game->release(kAwayX, kAwayY);
    game->click(kOnRamp16.x, kOnRamp16.y);
    game->moveTo(kAwayX, kAwayY);
    const auto after = game->waitForScreen(
        [&](const Screenshot& shot) { return rampWarmth(shot, kRamp16) > ramp16Off + 25; });
    ASSERT_TRUE(after.has_value()) << "the click on ramp 16 never switched it";
    EXPECT_LT(rampWarmth(*after, kRamp20), ramp20Off + 15) << "ramp 20 was switched by the press";
}

TEST_F(LiveGame, MailAppearsAndFalls) {
    // The first piece is due two seconds after the game starts; it is seen once it differs
    // from the field as first shown, and has fallen once its centre is well below that.
    double firstSeen = -1.0;
    const auto fallen = game->waitForScreen([&](const Screenshot& shot) {
        const double centre = changedRowCentre(firstField, shot);
        if (centre < 0.0) {
            return false;
        }
        if (firstSeen < 0.0) {
            firstSeen = centre;
        }
        return centre > firstSeen + 30.0;
    });
    EXPECT_GE(firstSeen, 0.0) << "no mail appeared";
    EXPECT_TRUE(fallen.has_value()) << "the mail did not fall";
}

// Mutes the game and waits until its settings file says so. The key reaches the game after
// every input event sent before it, so once the file has changed, those have been handled.
bool muteAndWait(GameProcess& game) {
    game.key("m");
    const std::string settings = game.dataHome() + "/chutewise/settings";
    return GameProcess::waitUntil([&] {
        std::ifstream in(settings);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        return text.find("muted=1") != std::string::npos;
    });
}

TEST_F(LiveGame, EndsByItselfThenGuardsThenStartsANewGameWithTenLives) {
    // With every ramp off, pieces fall straight down their column and most miss their bin.
    ASSERT_TRUE(game->waitForOutput("./img/end.jpg", kGameLength)) << game->output();
    const auto over = std::chrono::steady_clock::now();
    const auto secondsSinceOver = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - over).count();
    };

    // A click inside the three-second guard does nothing. Whether it was handled inside the
    // guard is known only once it has been handled: on a machine too busy for that, the
    // guard cannot be tested and the test says so.
    game->click(400, 300);
    ASSERT_TRUE(muteAndWait(*game));
    const double handledWithin = secondsSinceOver();
    if (handledWithin < 2.5) {
        const auto inGuard = game->waitForScreen(
            [](const Screenshot& shot) { return shot.width == 800 && blueShare(shot) > 0.01; });
        EXPECT_TRUE(inGuard.has_value()) << "a click inside the guard left the game-over screen";
        if (inGuard.has_value() && secondsSinceOver() < 3.0) {
            EXPECT_LT(promptLightShare(*inGuard), 0.002) << "the prompt should be dimmed";
        }
    } else {
        std::printf("The click took %.1f s to be handled: the guard went untested\n",
                    handledWithin);
    }

    // The guard ends within four seconds of game over, and the prompt shows it unasked.
    GameProcess::sleepSeconds(std::max(0.0, 4.5 - secondsSinceOver()));
    EXPECT_TRUE(game->waitForScreen([](const Screenshot& shot) {
        return promptLightShare(shot) > 0.03;
    })) << "the prompt should show in full once a click counts";
    game->click(400, 300);
    EXPECT_TRUE(game->waitForScreen([&](const Screenshot& shot) {
        return blueShare(shot) < 0.001 &&
               meanAbsoluteDifference(firstField, shot, kLivesX0, kLivesY0, kLivesX1, kLivesY1) <
                   3.0;
    })) << "a click after the guard should start a new game with the same lives line";

    game->key("Escape");
    const std::optional<int> code = game->waitForExit(GameProcess::kPatience);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
}

TEST_F(LiveGame, EscapeOnTheGameOverScreenExitsWithZero) {
    ASSERT_TRUE(waitForGameOver().has_value()) << game->output();
    game->key("Escape");
    const std::optional<int> code = game->waitForExit(GameProcess::kPatience);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
}

}  // namespace
