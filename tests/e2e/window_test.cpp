// The real game under Xvfb in windows of any size, in full screen, paused and hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "support/game_process.h"
#include "support/screen_measures.h"

namespace {

const std::string kGameDir = CHUTEWISE_GAME_DIR;

// Mean brightness of the middle of the field (logical x -250..-100, y 0..150), away from the
// middle column, where the "Paused" texts are written.
double fieldBrightness(const Screenshot& shot) {
    const Pixel a = pixelOf(-250, 150, shot.width, shot.height);
    const Pixel b = pixelOf(-100, 0, shot.width, shot.height);
    return brightness(shot.mean(a.x, a.y, b.x, b.y));
}

class WindowedGame : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameProcess>(kGameDir);
        ASSERT_TRUE(game->waitForWindow()) << game->output();
        emptyField = game->enterLiveGame();
        ASSERT_EQ(emptyField.width, 800);
    }

    // Waits until the window has the size and the game has drawn its field at that size.
    bool waitForSize(int width, int height) {
        return GameProcess::waitUntil(
            [&] {
                const Screenshot shot = game->screenshot();
                return game->size() == std::make_pair(width, height) && shot.width == width &&
                       shot.height == height && fieldBrightness(shot) > 40.0;
            },
            20.0);
    }

    // Releases a button over ramp 20 as drawn in a window of this size, and waits for its
    // "on" picture to show.
    bool switchRamp20On(int width, int height) {
        const double off = rampWarmth(game->screenshot(), kRamp20);
        const Pixel p = onRamp(kRamp20, width, height);
        game->click(p.x, p.y);
        return GameProcess::waitUntil(
            [&] { return rampWarmth(game->screenshot(), kRamp20) > off + 25; }, 10.0);
    }

    std::unique_ptr<GameProcess> game;
    Screenshot emptyField;
};

TEST_F(WindowedGame, AfterAResizeAReleaseOnRamp20AsDrawnSwitchesIt) {
    // Where it stands, a window this tall would reach past the screen's bottom edge.
    game->moveWindow(0, 0);
    game->resize(1000, 750);
    ASSERT_TRUE(waitForSize(1000, 750)) << "size " << game->size().first;
    EXPECT_TRUE(switchRamp20On(1000, 750));
}

TEST_F(WindowedGame, AWideWindowLetterboxesAndPicksTrue) {
    // Centred on the screen, a window this wide would reach past its right edge, and a
    // screenshot would lose what lies beyond.
    game->moveWindow(0, 0);
    game->resize(1200, 600);
    ASSERT_TRUE(waitForSize(1200, 600));
    // 800 by 600 in the middle; 200 black pixels each side. A frame drawn just before the
    // resize may be swapped into the wider window first, at its left: the one drawn for the
    // new size must follow, and stay.
    const auto letterboxed = [](const Screenshot& shot) {
        return shot.width == 1200 && shot.shareDifferentFrom({0, 0, 0}, 8, 0, 0, 195, 600) < 0.01 &&
               shot.shareDifferentFrom({0, 0, 0}, 8, 1005, 0, 1200, 600) < 0.01 &&
               shot.shareDifferentFrom({0, 0, 0}, 8, 205, 0, 995, 600) > 0.9;
    };
    ASSERT_TRUE(game->waitForScreen(letterboxed).has_value()) << "never letterboxed";
    GameProcess::sleepSeconds(0.5);
    EXPECT_TRUE(letterboxed(game->screenshot()));
    EXPECT_TRUE(switchRamp20On(1200, 600));
}

TEST_F(WindowedGame, F11FillsTheScreenPicksTrueThereAndComesBack) {
    // With no window manager, GLUT fills the screen by resizing the window where it stands.
    game->moveWindow(0, 0);
    const std::pair<int, int> screen = game->screenSize();
    ASSERT_GT(screen.first, 800);
    game->key("F11");
    ASSERT_TRUE(waitForSize(screen.first, screen.second)) << "size " << game->size().first;
    EXPECT_TRUE(switchRamp20On(screen.first, screen.second));

    game->key("F11");
    EXPECT_TRUE(waitForSize(800, 600)) << "size " << game->size().first;

    // Alt+Enter does the same, and the exit keys still work in full screen.
    game->key("alt+Return");
    ASSERT_TRUE(waitForSize(screen.first, screen.second));
    game->key("Escape");
    const std::optional<int> code = game->waitForExit(10.0);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
}

TEST_F(WindowedGame, PFreezesTheFallingMailAndASecondPLetsItFall) {
    // Some mail must be on its way down first.
    ASSERT_TRUE(GameProcess::waitUntil(
        [&] {
            const double centre = changedRowCentre(emptyField, game->screenshot());
            return centre > 0.0 && centre < 350.0;
        },
        20.0));
    const double lit = fieldBrightness(emptyField);
    game->key("p");
    ASSERT_TRUE(GameProcess::waitUntil(
        [&] { return fieldBrightness(game->screenshot()) < lit * 0.6; }, 10.0))
        << "the field never dimmed";

    // Held: frame after frame shows the very same picture.
    const Screenshot held = game->screenshot();
    for (int look = 0; look < 10; ++look) {
        GameProcess::sleepSeconds(0.2);
        EXPECT_LT(meanAbsoluteDifference(held, game->screenshot(), 100, 0, 700, 500), 0.5)
            << "look " << look;
    }

    game->key("p");
    ASSERT_TRUE(GameProcess::waitUntil(
        [&] { return fieldBrightness(game->screenshot()) > lit * 0.9; }, 10.0))
        << "the field stayed dim";
    double previous = -1.0;
    EXPECT_TRUE(GameProcess::waitUntil(
        [&] {
            const double centre = changedRowCentre(emptyField, game->screenshot());
            const bool fell = previous >= 0.0 && centre > previous + 3.0;
            previous = centre;
            return fell;
        },
        20.0))
        << "the mail did not fall again";
}

TEST_F(WindowedGame, HidingTheWindowPausesTheGame) {
    const double lit = fieldBrightness(emptyField);
    game->hide();
    game->show();
    EXPECT_TRUE(GameProcess::waitUntil(
        [&] { return fieldBrightness(game->screenshot()) < lit * 0.6; }, 10.0))
        << "the game was not paused while hidden";
    game->key("p");
    EXPECT_TRUE(GameProcess::waitUntil(
        [&] { return fieldBrightness(game->screenshot()) > lit * 0.9; }, 10.0));
}

}  // namespace

namespace {

// What a taskbar matches against the desktop entry, and the window's own icon.
class WindowIdentity : public ::testing::Test {
protected:
    static std::string property(GameProcess& game, const std::string& name) {
        return runCommand("xprop -id " + game.window() + " " + name).output;
    }
};

TEST_F(WindowIdentity, ClassAndIconAreSetFromTheStagedIcons) {
    GameProcess game(kGameDir);
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    EXPECT_EQ(property(game, "WM_CLASS"), "WM_CLASS(STRING) = \"chutewise\", \"Chutewise\"\n");
    const std::string icon = property(game, "_NET_WM_ICON");
    for (const char* size : {"Icon (48 x 48):", "Icon (64 x 64):", "Icon (128 x 128):"}) {
        EXPECT_NE(icon.find(size), std::string::npos) << size << "\n" << icon.substr(0, 200);
    }
    EXPECT_EQ(game.output().find("icon"), std::string::npos) << game.output();
}

// Without its icons the game says so, once each, and opens its window with its class all the
// same.
TEST_F(WindowIdentity, MissingIconsAreSaidAndTheWindowOpens) {
    const std::string dir = copyGameFolder(kGameDir);
    runCommand("rm -rf '" + dir + "/icons'");
    {
        GameProcess game(dir);
        ASSERT_TRUE(game.waitForWindow()) << game.output();
        EXPECT_NE(property(game, "WM_CLASS").find("\"Chutewise\""), std::string::npos);
        EXPECT_EQ(property(game, "_NET_WM_ICON").find("Icon ("), std::string::npos);
        // The start's lines are said after its first frame, which may come after the window.
        EXPECT_TRUE(game.waitForOutput("Loaded texture ./img/splash.jpg")) << game.output();
        const char* const lines[] = {"Couldn't load icon ./icons/chutewise-48.png: is missing\n",
                                     "Couldn't load icon ./icons/chutewise-64.png: is missing\n",
                                     "Couldn't load icon ./icons/chutewise-128.png: is missing\n"};
        const std::string output = game.output();
        // Each said once, with its reason.
        for (const char* line : lines) {
            const size_t at = output.find(line);
            EXPECT_NE(at, std::string::npos) << line << output;
            EXPECT_EQ(output.find(line, at + 1), std::string::npos) << line << output;
        }
    }
    removeFolder(dir);
}

// Nothing manages windows on the test's X server: the game places its window itself, whole on
// the screen, rather than one pixel off its top left corner.
TEST_F(WindowIdentity, OpensWhollyOnScreenWithoutAWindowManager) {
    GameProcess game(kGameDir);
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    const std::string info = runCommand("xwininfo -id " + game.window()).output;
    int x = -1;
    int y = -1;
    const size_t atX = info.find("Absolute upper-left X:");
    const size_t atY = info.find("Absolute upper-left Y:");
    ASSERT_NE(atX, std::string::npos) << info;
    ASSERT_NE(atY, std::string::npos) << info;
    std::sscanf(info.c_str() + atX + 22, "%d", &x);
    std::sscanf(info.c_str() + atY + 22, "%d", &y);
    const auto [screenWidth, screenHeight] = game.screenSize();
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + 800, screenWidth);
    EXPECT_LE(y + 600, screenHeight);
}

}  // namespace
