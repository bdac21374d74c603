// The real game played with the mouse under Xvfb: ramps, falling mail, game over, a new game.
#include <gtest/gtest.h>

#include <chrono>

#include "support/game_process.h"

namespace {

const std::string kGameDir = CHUTEWISE_GAME_DIR;

// Pixel (420, 317) lies on ramp 20's line. The sampled area is the upper-right end of that
// ramp's cell, which mail falling down the middle column never crosses.
constexpr int kRamp20X = 420;
constexpr int kRamp20Y = 317;
constexpr int kRampEndX0 = 445, kRampEndY0 = 268, kRampEndX1 = 472, kRampEndY1 = 296;
// Where "Lives: %d" is written, and where the game-over message starts.
constexpr int kLivesX0 = 530, kLivesY0 = 555, kLivesX1 = 700, kLivesY1 = 598;
constexpr int kMessageX0 = 190, kMessageY0 = 0, kMessageX1 = 620, kMessageY1 = 200;

// The "on" ramp is lit and warm; the "off" one is a faint dashed outline.
double warmth(const Rgb& c) {
    return c.r - c.b;
}

// Share of strongly blue pixels: the game-over message is pure blue text.
double blueShare(const Screenshot& shot) {
    long blue = 0, n = 0;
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

// Vertical centre of the pixels that differ from an empty field, or -1 if none do.
double changedRowCentre(const Screenshot& empty, const Screenshot& shot) {
    double sum = 0.0;
    long n = 0;
    for (int y = 0; y < 500; ++y) {
        for (int x = 100; x < 700; ++x) {
            const Rgb a = empty.at(x, y);
            const Rgb b = shot.at(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90) {
                sum += y;
                ++n;
            }
        }
    }
    return n < 50 ? -1.0 : sum / n;
}

class LiveGame : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameProcess>(kGameDir);
        ASSERT_TRUE(game->waitForWindow()) << game->output();
        // The first piece is due one to two seconds after the game starts.
        emptyField = game->enterLiveGame();
        ASSERT_EQ(emptyField.width, 800);
    }

    // Waits until the game-over screen shows; false if the game is still on at the timeout.
    bool waitForGameOver(double timeoutSeconds) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (game->output().find("./img/end.jpg") != std::string::npos) {
                GameProcess::sleepSeconds(0.5);
                return true;
            }
            GameProcess::sleepSeconds(0.5);
        }
        return false;
    }

    std::unique_ptr<GameProcess> game;
    Screenshot emptyField;
};

TEST_F(LiveGame, ReleaseOnRamp20SwitchesItOnThenOff) {
    game->moveTo(kRamp20X, kRamp20Y);
    const Rgb off = game->screenshot().mean(kRampEndX0, kRampEndY0, kRampEndX1, kRampEndY1);
    game->click(kRamp20X, kRamp20Y);
    const Rgb on = game->screenshot().mean(kRampEndX0, kRampEndY0, kRampEndX1, kRampEndY1);
    game->click(kRamp20X, kRamp20Y);
    const Rgb offAgain = game->screenshot().mean(kRampEndX0, kRampEndY0, kRampEndX1, kRampEndY1);

    EXPECT_GT(warmth(on), warmth(off) + 25) << "the on picture should show in the cell";
    EXPECT_NEAR(warmth(offAgain), warmth(off), 6) << "a second release switches it off";
    EXPECT_TRUE(game->running());
}

TEST_F(LiveGame, PressAloneDoesNotSwitchARamp) {
    game->moveTo(kRamp20X, kRamp20Y);
    const Rgb before = game->screenshot().mean(kRampEndX0, kRampEndY0, kRampEndX1, kRampEndY1);
    game->press(kRamp20X, kRamp20Y);
    const Rgb pressed = game->screenshot().mean(kRampEndX0, kRampEndY0, kRampEndX1, kRampEndY1);
    EXPECT_NEAR(warmth(pressed), warmth(before), 6);
}

TEST_F(LiveGame, MailAppearsAndFalls) {
    // Look repeatedly: the first piece is due within two seconds and takes about a second and
    // a half to fall, however fast or slow this machine happens to run the game.
    bool seen = false;
    bool fell = false;
    double previous = -1.0;
    for (int look = 0; look < 60 && !fell; ++look) {
        const double centre = changedRowCentre(emptyField, game->screenshot());
        seen = seen || centre >= 0.0;
        fell = previous >= 0.0 && centre > previous + 3.0;
        previous = centre;
        GameProcess::sleepSeconds(0.1);
    }
    EXPECT_TRUE(seen) << "no mail appeared";
    EXPECT_TRUE(fell) << "the mail did not fall";
}

TEST_F(LiveGame, EndsByItselfThenGuardsThenStartsANewGameWithTenLives) {
    const Screenshot freshLives = emptyField;
    // With every ramp off, pieces fall straight down their column and most miss their bin.
    ASSERT_TRUE(waitForGameOver(150.0)) << game->output();
    const Screenshot over = game->screenshot();
    EXPECT_GT(blueShare(over), 0.01) << "the blue game-over message should show";

    // Inside the three-second guard a click does nothing.
    game->click(400, 300);
    EXPECT_GT(blueShare(game->screenshot()), 0.01);

    GameProcess::sleepSeconds(4.5);
    game->click(400, 300);
    GameProcess::sleepSeconds(0.3);
    const Screenshot again = game->screenshot();
    EXPECT_LT(blueShare(again), 0.001) << "a click after the guard leaves the message";
    EXPECT_LT(meanAbsoluteDifference(freshLives, again, kLivesX0, kLivesY0, kLivesX1, kLivesY1),
              3.0)
        << "the new game shows the same lives line as a fresh one";

    game->key("Escape");
    const std::optional<int> code = game->waitForExit(10.0);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
}

TEST_F(LiveGame, EscapeOnTheGameOverScreenExitsWithZero) {
    ASSERT_TRUE(waitForGameOver(150.0)) << game->output();
    game->key("Escape");
    const std::optional<int> code = game->waitForExit(10.0);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
}

}  // namespace
