// The pointer in the live game at any window size: what it lights up, what a click switches,
// what the wheel does, and how the cursor tells a ramp from empty space.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>

#include "live_mode_test_support.h"
#include "render/camera.h"
#include "support/gl_readback.h"

namespace {

using live_mode_test::LiveModeTest;
using live_mode_test::PlayedSounds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

Camera gameCamera() {
    Camera camera;
    camera.z = -50.0f;
    camera.perspective = false;
    return camera;
}

// A live game seen through a camera of its own, as after the window was resized.
class LiveModeWindowTest : public LiveModeTest {
protected:
    void TearDown() override {
        currentCamera = nullptr;
        gameCamera().reshape(800, 600);
        LiveModeTest::TearDown();
    }
    void resizeTo(int width, int height) {
        camera.reshape(width, height);
        currentCamera = &camera;
    }
    // The GLUT pointer pixel over which a logical point is drawn, found through the GL state
    // that drawing uses, not through the game's own conversion.
    std::array<int, 2> pixelDrawnAt(const Point3& p) const {
        std::array<double, 16> model{};
        std::array<double, 16> projection{};
        std::array<int, 4> viewport{};
        glGetDoublev(GL_MODELVIEW_MATRIX, model.data());
        glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        double wx = 0;
        double wy = 0;
        double wz = 0;
        gluProject(p.x, p.y, p.z, model.data(), projection.data(), viewport.data(), &wx, &wy, &wz);
        return {static_cast<int>(std::floor(wx)),
                camera.height - 1 - static_cast<int>(std::floor(wy))};
    }

    Camera camera = gameCamera();
};

struct WindowCase {
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const WindowCase& c) {
    return out << c.width << "x" << c.height;
}

class LiveModeAnySizeTest : public LiveModeWindowTest,
                            public ::testing::WithParamInterface<WindowCase> {};

// The corners of the grid, the middle and both kinds of slope.
constexpr int kSampleRamps[] = {0, 7, 9, 20, 26, 32, 39};

TEST_P(LiveModeAnySizeTest, TheDrawnMiddleOfARampLightsItUp) {
    resizeTo(GetParam().width, GetParam().height);
    for (const int index : kSampleRamps) {
        const auto [x, y] = pixelDrawnAt(liveMode.ramps[index]->position);
        liveMode.onPassiveMotion(x, y);
        EXPECT_EQ(liveMode.highlightedRamp, index) << "pixel " << x << "," << y;
        EXPECT_EQ(liveMode.ramps[index]->color.b, 0.7f);
    }
}

TEST_P(LiveModeAnySizeTest, AReleaseOnTheDrawnMiddleOfARampSwitchesThatRamp) {
    resizeTo(GetParam().width, GetParam().height);
    PlayedSounds played;
    for (const int index : kSampleRamps) {
        const auto [x, y] = pixelDrawnAt(liveMode.ramps[index]->position);
        liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
        std::string active;
        for (size_t i = 0; i < liveMode.ramps.size(); ++i) {
            if (liveMode.ramps[i]->active) {
                active += std::to_string(i) + " ";
            }
        }
        EXPECT_EQ(active, std::to_string(index) + " ") << "pixel " << x << "," << y;
        liveMode.ramps[index]->setActive(false);
    }
}

TEST_P(LiveModeAnySizeTest, ThePickDistanceStaysFifteenLogicalUnits) {
    resizeTo(GetParam().width, GetParam().height);
    // Ramp 20 runs along y = x - 37; its middle is (37.5, 0.5). Off the line by 13 units the
    // pointer still picks it, by 17 it does not, whatever a unit measures in pixels.
    const float away = 1.0f / std::sqrt(2.0f);
    for (const auto& [distance, picked] : {std::pair{13.0f, 20}, std::pair{17.0f, -1}}) {
        const Point3 p{37.5f - distance * away, 0.5f + distance * away, 0.0f};
        const auto [x, y] = pixelDrawnAt(p);
        liveMode.onPassiveMotion(x, y);
        EXPECT_EQ(liveMode.highlightedRamp, picked) << distance << " units away";
    }
}

TEST_P(LiveModeAnySizeTest, NothingIsPickedInTheBars) {
    resizeTo(GetParam().width, GetParam().height);
    PlayedSounds played;
    for (const auto& [x, y] : {std::pair{0, GetParam().height / 2},
                               std::pair{GetParam().width - 1, GetParam().height / 2},
                               std::pair{GetParam().width / 2, 0},
                               std::pair{GetParam().width / 2, GetParam().height - 1}}) {
        liveMode.onPassiveMotion(x, y);
        EXPECT_EQ(liveMode.highlightedRamp, -1);
        liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
    }
    EXPECT_THAT(played.take(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, LiveModeAnySizeTest,
                         ::testing::Values(WindowCase{800, 600}, WindowCase{640, 480},
                                           WindowCase{1000, 750}, WindowCase{1600, 1200},
                                           // Wider and taller than 4:3: bars at the sides,
                                           // and above and below.
                                           WindowCase{1280, 720}, WindowCase{1000, 500},
                                           WindowCase{600, 800}));

TEST_F(LiveModeWindowTest, At1024By768AClickOnARampOfTheTopRowSwitchesThatRamp) {
    resizeTo(1024, 768);
    // The middle of ramp 1 is logical (-187.5, 150.5), drawn at 1.28 pixels a unit. Taken
    // as (x - 400, 300 - y) that pixel would lie on ramp 10.
    const auto [x, y] = pixelDrawnAt(liveMode.ramps[1]->position);
    EXPECT_NEAR(x, 512 - 187.5 * 1.28, 2.0);
    EXPECT_NEAR(y, 384 - 150.5 * 1.28, 2.0);
    liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
    EXPECT_TRUE(liveMode.ramps[1]->active);
    EXPECT_FALSE(liveMode.ramps[10]->active);
}

struct WheelCase {
    const char* name;
    int button;
};

void PrintTo(const WheelCase& c, std::ostream* out) {
    *out << c.name;
}

class LiveModeWheelTest : public LiveModeTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(LiveModeWheelTest, WheelStepsSwitchNothing) {
    PlayedSounds played;
    // GLUT reports each wheel step as a press and a release of a button past the third.
    liveMode.onMouse(GetParam().button, GLUT_DOWN, 420, 317);
    liveMode.onMouse(GetParam().button, GLUT_UP, 420, 317);
    EXPECT_FALSE(liveMode.ramps[20]->active);
    EXPECT_THAT(played.take(), IsEmpty());
    // The three buttons still do.
    liveMode.onMouse(GLUT_MIDDLE_BUTTON, GLUT_UP, 420, 317);
    EXPECT_TRUE(liveMode.ramps[20]->active);
}

INSTANTIATE_TEST_SUITE_P(Steps, LiveModeWheelTest,
                         ::testing::Values(WheelCase{"Up", 3}, WheelCase{"Down", 4},
                                           WheelCase{"Left", 5}, WheelCase{"Right", 6}),
                         [](const ::testing::TestParamInfo<WheelCase>& info) {
                             return info.param.name;
                         });

int cursorShown() {
    return glutGet(GLUT_WINDOW_CURSOR);
}

TEST_F(LiveModeTest, TheCursorIsAHandOverARampAndACrosshairElsewhere) {
    EXPECT_EQ(cursorShown(), GLUT_CURSOR_CROSSHAIR) << "a game starts with the crosshair";
    liveMode.onPassiveMotion(420, 317);
    EXPECT_EQ(cursorShown(), GLUT_CURSOR_INFO);
    // The middle of a cell, between its ramp and the next: a click there does nothing.
    liveMode.onPassiveMotion(400, 300);
    EXPECT_EQ(cursorShown(), GLUT_CURSOR_CROSSHAIR);
    liveMode.onPassiveMotion(420, 317);
    liveMode.onPassiveMotion(50, 300);
    EXPECT_EQ(cursorShown(), GLUT_CURSOR_CROSSHAIR);
    // A switched-on ramp is picked just the same.
    liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 420, 317);
    liveMode.onPassiveMotion(420, 317);
    EXPECT_EQ(cursorShown(), GLUT_CURSOR_INFO);

    // The other screens have the window's own cursor back.
    liveMode.leave(nullptr);
    currentState = nullptr;
    EXPECT_EQ(cursorShown(), GLUT_CURSOR_INHERIT);
}

// Mean brightness of a small square around a logical point of the drawn frame.
double brightnessAround(float x, float y) {
    double sum = 0;
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const std::array<int, 3> c =
                pixelAt(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
            sum += (c[0] + c[1] + c[2]) / 3.0;
            ++n;
        }
    }
    return sum / n;
}

// Brightness beside ramp 20's middle, on either side of its line, 11 units off it: inside
// the reach of a click, clear of the bar of a switched-on ramp.
std::array<double, 2> besideRamp20() {
    glClear(GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    liveMode.onDisplay();
    glPopMatrix();
    const float off = 11.0f / std::sqrt(2.0f);
    return {brightnessAround(37.5f - off, 0.5f + off), brightnessAround(37.5f + off, 0.5f - off)};
}

class LiveModeHighlightTest : public LiveModeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LiveModeHighlightTest, TheRampUnderThePointerPlainlyLightsUp) {
    liveMode.ramps[20]->setActive(GetParam());
    liveMode.onPassiveMotion(400, 300);
    const std::array<double, 2> plain = besideRamp20();
    liveMode.onPassiveMotion(420, 317);
    ASSERT_EQ(liveMode.highlightedRamp, 20);
    const std::array<double, 2> lit = besideRamp20();
    for (int side = 0; side < 2; ++side) {
        EXPECT_GT(lit[side] - plain[side], 50.0) << "side " << side;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(OffAndOn, LiveModeHighlightTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SwitchedOn" : "SwitchedOff";
                         });

}  // namespace
