// The size the real game's window opens at, on private screens of several sizes: large on a
// big screen, within the window manager's work area when it gives one, never below 800 by 600
// where that fits, and what -geometry names when it names a size.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/game_process.h"
#include "support/private_display.h"

namespace {

const std::string kGameDir = CHUTEWISE_GAME_DIR;
const Rgb kBlack{0, 0, 0};

struct SizeCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    // Set on the root window as a window manager would: x, y, width, height per desktop.
    const char* workArea;
    const char* currentDesktop;
    std::vector<std::string> arguments;
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c) {
    return out << c.name;
}

// Where the window's top left corner is on the screen.
std::pair<int, int> placeOf(const std::string& window) {
    const std::string info = runCommand("xwininfo -id " + window).output;
    int x = -1;
    int y = -1;
    const size_t atX = info.find("Absolute upper-left X:");
    const size_t atY = info.find("Absolute upper-left Y:");
    if (atX != std::string::npos && atY != std::string::npos) {
        std::sscanf(info.c_str() + atX + 22, "%d", &x);
        std::sscanf(info.c_str() + atY + 22, "%d", &y);
    }
    return {x, y};
}

class FirstSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FirstSize, TheWindowOpensAtItsSizeWhollyOnScreenWithTheTitleFillingIt) {
    const SizeCase& c = GetParam();
    PrivateScreenSize screen(c.screenWidth, c.screenHeight);
    ASSERT_TRUE(screen.ok());
    // The root window's properties outlive a game; each case sets its own.
    runCommand("xprop -root -remove _NET_WORKAREA; xprop -root -remove _NET_CURRENT_DESKTOP");
    if (c.workArea != nullptr) {
        ASSERT_EQ(runCommand(std::string("xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA ") +
                             c.workArea)
                      .exitCode,
                  0);
    }
    if (c.currentDesktop != nullptr) {
        ASSERT_EQ(runCommand(std::string("xprop -root -f _NET_CURRENT_DESKTOP 32c -set "
                                         "_NET_CURRENT_DESKTOP ") +
                             c.currentDesktop)
                      .exitCode,
                  0);
    }

    GameProcess game(kGameDir, "./chutewise", c.arguments);
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    EXPECT_EQ(game.screenSize(), std::make_pair(c.screenWidth, c.screenHeight));
    EXPECT_EQ(game.size(), std::make_pair(c.width, c.height));

    // Without a window manager the game centres its window itself.
    const auto [x, y] = placeOf(game.window());
    EXPECT_EQ(x, (c.screenWidth - c.width) / 2);
    EXPECT_EQ(y, (c.screenHeight - c.height) / 2);

    // The title picture is drawn over the whole window, not in a corner of it.
    const std::optional<Screenshot> shot = game.waitForScreen([&](const Screenshot& s) {
        return s.width == c.width && s.height == c.height &&
               s.shareDifferentFrom(kBlack, 8, 0, 0, c.width, c.height) > 0.9;
    });
    EXPECT_TRUE(shot.has_value()) << "the title never filled the window";
    runCommand("xprop -root -remove _NET_WORKAREA; xprop -root -remove _NET_CURRENT_DESKTOP");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FirstSize,
    ::testing::Values(
        // 80 % of 2160 rows holds 28 tenths of the 800 by 600 frame.
        SizeCase{"On3840By2160", 3840, 2160, nullptr, nullptr, {}, 2240, 1680},
        // 80 % of it is hardly more than 800 by 600, which it stays.
        SizeCase{"On1024By768", 1024, 768, nullptr, nullptr, {}, 800, 600},
        // The window manager keeps part of the screen for its panels.
        SizeCase{"InTheWorkArea", 3840, 2160, "0,0,1600,1200", nullptr, {}, 1280, 960},
        SizeCase{"InTheCurrentDesktopsWorkArea",
                 3840,
                 2160,
                 "0,0,3840,2160,0,40,1600,1200,0,0,1920,1080",
                 "1",
                 {},
                 1280,
                 960},
        SizeCase{"GeometryNamesTheSize",
                 3840,
                 2160,
                 nullptr,
                 nullptr,
                 {"-geometry", "1000x750"},
                 1000,
                 750}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// A place alone leaves the size to the game, and the game leaves the place alone.
TEST(FirstSizeGeometry, APlaceAloneKeepsTheBigSizeAtThatPlace) {
    PrivateScreenSize screen(3840, 2160);
    ASSERT_TRUE(screen.ok());
    GameProcess game(kGameDir, "./chutewise", {"-geometry", "+30+40"});
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    EXPECT_EQ(game.size(), std::make_pair(2240, 1680));
    EXPECT_EQ(placeOf(game.window()), std::make_pair(30, 40));
}

}  // namespace
