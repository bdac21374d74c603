#include "shell/full_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using FullScreen::detail::WindowPlace;
using ::testing::ElementsAre;

// The window system as the switch sees it: where the window is now, and what was asked.
WindowPlace placeNow;
std::vector<std::string> asked;

WindowPlace fakePlace() {
    asked.emplace_back("place");
    return placeNow;
}
void fakeFill() {
    asked.emplace_back("fill");
}
void fakeRestore(const WindowPlace& p) {
    asked.push_back("restore " + std::to_string(p.x) + "," + std::to_string(p.y) + " " +
                    std::to_string(p.width) + "x" + std::to_string(p.height));
}

class FullScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        FullScreen::detail::currentPlace = fakePlace;
        FullScreen::detail::fillScreen = fakeFill;
        FullScreen::detail::restorePlace = fakeRestore;
        FullScreen::detail::reset();
        asked.clear();
    }
    void TearDown() override { FullScreen::detail::reset(); }
};

TEST_F(FullScreenTest, StartsInAWindow) {
    EXPECT_FALSE(FullScreen::isOn());
}

TEST_F(FullScreenTest, LeavingGivesBackTheSizeAndPlaceFromBefore) {
    placeNow = {30, 40, 1000, 750};
    FullScreen::toggle();
    EXPECT_TRUE(FullScreen::isOn());
    // While full screen the window is as large as the screen; that is not what comes back.
    placeNow = {0, 0, 1920, 1080};
    FullScreen::toggle();
    EXPECT_FALSE(FullScreen::isOn());
    EXPECT_THAT(asked, ElementsAre("place", "fill", "restore 30,40 1000x750"));
}

TEST_F(FullScreenTest, EachTimeRemembersTheWindowAsItIsThen) {
    placeNow = {30, 40, 1000, 750};
    FullScreen::toggle();
    FullScreen::toggle();
    // The player moves and resizes the window between two trips to full screen.
    placeNow = {5, 6, 640, 480};
    FullScreen::toggle();
    FullScreen::toggle();
    EXPECT_THAT(asked, ElementsAre("place", "fill", "restore 30,40 1000x750", "place", "fill",
                                   "restore 5,6 640x480"));
}

}  // namespace
