#include "shell/full_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_window_system.h"

namespace {

using ::testing::ElementsAre;

// The switch over a window system that says where the window is now and keeps what was asked.
class FullScreenTest : public ::testing::Test {
protected:
    FakeWindowSystem system;
    FullScreen fullScreen{system};
};

TEST_F(FullScreenTest, StartsInAWindow) {
    EXPECT_FALSE(fullScreen.isOn());
}

TEST_F(FullScreenTest, LeavingGivesBackTheSizeAndPlaceFromBefore) {
    system.place = {30, 40, 1000, 750};
    fullScreen.toggle();
    EXPECT_TRUE(fullScreen.isOn());
    // While full screen the window is as large as the screen; that is not what comes back.
    system.place = {0, 0, 1920, 1080};
    fullScreen.toggle();
    EXPECT_FALSE(fullScreen.isOn());
    EXPECT_THAT(system.placeRequests, ElementsAre("place", "fill", "restore 30,40 1000x750"));
}

TEST_F(FullScreenTest, EachTimeRemembersTheWindowAsItIsThen) {
    system.place = {30, 40, 1000, 750};
    fullScreen.toggle();
    fullScreen.toggle();
    // The player moves and resizes the window between two trips to full screen.
    system.place = {5, 6, 640, 480};
    fullScreen.toggle();
    fullScreen.toggle();
    EXPECT_THAT(system.placeRequests, ElementsAre("place", "fill", "restore 30,40 1000x750",
                                                  "place", "fill", "restore 5,6 640x480"));
}

}  // namespace
