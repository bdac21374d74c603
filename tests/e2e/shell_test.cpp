// The real binary under Xvfb: window, title screen, exit keys, reshape, missing pictures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/game_process.h"

namespace {

const std::string kGameDir = CHUTEWISE_GAME_DIR;
const Rgb kClearGrey{127, 127, 127};

class GameShell : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameProcess>(kGameDir);
        ASSERT_TRUE(game->waitForWindow()) << game->output();
    }

    std::unique_ptr<GameProcess> game;
};

// The sounds load while the window opens, yet the start-up lines keep their words and order:
// the seed, every sound, then the title picture. Only a missing sound device adds a line (and
// ALSA its own, on standard error, which the harness collects too).
TEST_F(GameShell, StartUpLinesKeepTheirOrder) {
    ASSERT_TRUE(game->waitForOutput("Loaded texture ./img/splash.jpg")) << game->output();
    std::istringstream output(game->output());
    std::vector<std::string> lines;
    for (std::string line; std::getline(output, line) && lines.size() < 10;) {
        if (line != "Sound is off: no audio device" && line.rfind("ALSA lib ", 0) != 0) {
            lines.push_back(line);
        }
    }
    EXPECT_THAT(
        lines, ::testing::ElementsAre("Random seed 1", "Loaded loop bg", "Loaded sound hitramp",
                                      "Loaded sound rampin", "Loaded sound rampout",
                                      "Loaded sound spawn", "Loaded sound good", "Loaded sound bad",
                                      "Loaded sound elife", "Loaded texture ./img/splash.jpg"));
}

TEST_F(GameShell, OpensTitledWindowAt800By600) {
    const CommandResult title = runCommand("xdotool getwindowname " + game->window());
    EXPECT_EQ(title.output, "Chutewise\n");
    EXPECT_EQ(game->size(), std::make_pair(800, 600));
}

// A picture covers the whole view, hardly any pixel keeping the grey clear colour, and it is
// a picture, not a flat quad.
bool showsAPicture(const Screenshot& shot) {
    return shot.width == 800 && shot.height == 600 &&
           shot.shareDifferentFrom(kClearGrey, 4, 0, 0, 800, 600) > 0.9 &&
           shot.shareDifferentFrom(shot.at(400, 300), 30, 0, 0, 800, 600) > 0.2;
}

// Waits for the screen to change clearly from before.
std::optional<Screenshot> waitForChangeFrom(GameProcess& game, const Screenshot& before) {
    return game.waitForScreen([&](const Screenshot& shot) {
        return meanAbsoluteDifference(before, shot, 0, 0, 800, 600) > 20.0;
    });
}

TEST_F(GameShell, ShowsSplashPictureInsteadOfClearColour) {
    EXPECT_TRUE(game->waitForScreen(showsAPicture).has_value());
}

TEST_F(GameShell, TwoLeftClicksShowInstructionsThenStartTheGame) {
    const Screenshot splash = game->screenshot();
    game->click(400, 300);
    const auto instructions = waitForChangeFrom(*game, splash);
    ASSERT_TRUE(instructions.has_value()) << "the instructions never showed";
    EXPECT_TRUE(showsAPicture(*instructions));
    game->click(400, 300);
    EXPECT_TRUE(waitForChangeFrom(*game, *instructions).has_value()) << "the game never started";
    EXPECT_TRUE(game->running());
}

// A left release after them shows the instructions, not the game: so by then the right click
// and the press have been handled, and neither moved the title screen on.
TEST_F(GameShell, RightClickAndPressWithoutReleaseDoNothingOnTitle) {
    const Screenshot before = game->screenshot();
    game->click(400, 300, 3);
    game->press(400, 300, 1);
    const Screenshot pressed = game->screenshot();
    EXPECT_LT(meanAbsoluteDifference(before, pressed, 0, 0, 800, 600), 1.0);

    game->release(400, 300, 1);
    ASSERT_TRUE(waitForChangeFrom(*game, before).has_value());
    EXPECT_EQ(game->output().find("./img/bg.jpg"), std::string::npos)
        << "the live game started: an earlier event moved the title screen on";
}

const Rgb kBlack{0, 0, 0};

TEST_F(GameShell, AWindowOfAnotherShapeKeepsItAndShowsThePictureBetweenBlackBars) {
    game->resize(1000, 500);
    // 500 rows hold a picture 667 wide, centred: bars of 166 and 167 pixels. A frame drawn
    // just before the resize may still be swapped into the larger window, its 800 by 600
    // picture at the top left, until the next frame replaces it: only a shot that shows the
    // bars counts as the one drawn for the new size.
    const auto letterboxed = [](const Screenshot& shot) {
        return shot.width == 1000 && shot.height == 500 &&
               shot.shareDifferentFrom(kBlack, 8, 170, 0, 830, 500) > 0.9 &&
               shot.shareDifferentFrom(kBlack, 8, 0, 0, 164, 500) < 0.01 &&
               shot.shareDifferentFrom(kBlack, 8, 836, 0, 1000, 500) < 0.01;
    };
    const std::optional<Screenshot> drawn = game->waitForScreen(letterboxed);
    ASSERT_TRUE(drawn.has_value()) << "no letterboxed frame at 1000 by 500";
    // And it stays so.
    GameProcess::sleepSeconds(0.5);
    const Screenshot later = game->screenshot();
    EXPECT_TRUE(letterboxed(later))
        << "left bar " << later.shareDifferentFrom(kBlack, 8, 0, 0, 164, 500) << ", right bar "
        << later.shareDifferentFrom(kBlack, 8, 836, 0, 1000, 500);
    EXPECT_EQ(game->size(), std::make_pair(1000, 500));
}

TEST_F(GameShell, TinyWindowsAreSurvived) {
    for (const auto& size : {std::pair{1, 1}, std::pair{1, 600}, std::pair{600, 1}}) {
        const int w = size.first;
        const int h = size.second;
        game->resize(w, h);
        EXPECT_TRUE(GameProcess::waitUntil([&] { return game->size() == std::make_pair(w, h); },
                                           GameProcess::kPatience))
            << w << "x" << h;
        ASSERT_TRUE(game->running()) << "died at " << w << "x" << h << "\n" << game->output();
    }
    // Back at full size the title picture is drawn again: the game went on through them all.
    game->resize(800, 600);
    EXPECT_TRUE(GameProcess::waitUntil(
        [&] {
            const Screenshot shot = game->screenshot();
            return shot.width == 800 && shot.shareDifferentFrom(kBlack, 8, 0, 0, 800, 600) > 0.9;
        },
        GameProcess::kPatience));
    ASSERT_TRUE(game->running()) << game->output();
    game->key("Escape");
    const std::optional<int> code = game->waitForExit(GameProcess::kPatience);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
}

struct ExitCase {
    const char* name;
    const char* keys;
    int clicksFirst;  // 0: title screen, 2: live game
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

class ExitKeys : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitKeys, EndTheProcessWithCodeZero) {
    GameProcess game(kGameDir);
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    for (int i = 0; i < GetParam().clicksFirst; ++i) {
        game.click(400, 300);
    }
    game.key(GetParam().keys);
    const std::optional<int> code = game.waitForExit(GameProcess::kPatience);
    ASSERT_TRUE(code.has_value()) << "still running after " << GetParam().keys;
    EXPECT_EQ(*code, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AnyScreen, ExitKeys,
    ::testing::Values(ExitCase{"EscapeOnTitle", "Escape", 0}, ExitCase{"CtrlQOnTitle", "ctrl+q", 0},
                      ExitCase{"AltF4OnTitle", "alt+F4", 0}, ExitCase{"EscapeInGame", "Escape", 2},
                      ExitCase{"CtrlQInGame", "ctrl+q", 2}, ExitCase{"AltF4InGame", "alt+F4", 2}),
    [](const auto& info) { return std::string(info.param.name); });

class CloseButton : public ::testing::TestWithParam<int> {};

TEST_P(CloseButton, EndsTheProcessWithCodeZero) {
    GameProcess game(kGameDir);
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    for (int i = 0; i < GetParam(); ++i) {
        game.click(400, 300);
    }
    game.closeWindow();
    const std::optional<int> code = game.waitForExit(GameProcess::kPatience);
    ASSERT_TRUE(code.has_value()) << "still running after the close button";
    EXPECT_EQ(*code, 0);
}

INSTANTIATE_TEST_SUITE_P(AnyScreen, CloseButton, ::testing::Values(0, 2), [](const auto& info) {
    return std::string(info.param == 0 ? "OnTitle" : "InGame");
});

// Once the click after the keys has shown the instructions, the keys have been handled.
TEST(GameShellKeys, F4WithoutAltAndOtherKeysDoNotExit) {
    GameProcess game(kGameDir);
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    const Screenshot splash = game.screenshot();
    game.key("F4");
    game.key("q");
    game.key("space");
    game.click(400, 300);
    EXPECT_TRUE(waitForChangeFrom(game, splash).has_value()) << "the game ended";
    EXPECT_TRUE(game.running());
}

// Every "Couldn't load texture " line in the output, counted per path (the line goes on with
// the reason).
std::map<std::string, int> failedLoads(const std::string& output) {
    std::map<std::string, int> counts;
    std::istringstream in(output);
    std::string line;
    const std::string prefix = "Couldn't load texture ";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0) {
            const std::string rest = line.substr(prefix.size());
            ++counts[rest.substr(0, rest.find(": "))];
        }
    }
    return counts;
}

TEST(GameWithoutPictures, RunsAndReportsEachMissingPictureOnce) {
    const std::string dir = copyGameFolder(kGameDir);
    // An empty img/ still marks the folder as the game's data folder.
    runCommand("rm -rf '" + dir + "/img' && mkdir '" + dir + "/img'");
    {
        GameProcess game(dir);
        ASSERT_TRUE(game.waitForWindow()) << game.output();
        game.click(400, 300);
        game.click(400, 300);
        // Until mail has spawned, so that a letter picture is asked for too.
        EXPECT_TRUE(game.waitForOutput("Couldn't load texture ./img/letter")) << game.output();
        game.click(420, 317);
        EXPECT_TRUE(game.waitForOutput("Couldn't load texture ./img/ramp2on.png"));
        game.click(420, 317);
        EXPECT_TRUE(game.running());
        game.key("Escape");
        const std::optional<int> code = game.waitForExit(GameProcess::kPatience);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, 0);

        const std::string output = game.output();
        const auto failed = failedLoads(output);
        EXPECT_EQ(output.find("Loaded texture "), std::string::npos);
        for (const char* path : {"./img/splash.jpg", "./img/instructions.jpg"}) {
            EXPECT_EQ(failed.count(path), 1u) << path;
        }
        for (const auto& [path, count] : failed) {
            EXPECT_EQ(count, 1) << path;
        }
    }
    removeFolder(dir);
}

}  // namespace
