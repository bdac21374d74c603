#include "modes/start_state.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <utility>
#include <vector>

#include "core/frame_clock.h"
#include "modes/instances.h"
#include "render/texture_cache.h"
#include "support/capture_stdout.h"
#include "support/gl_readback.h"
#include "support/gl_test_context.h"
#include "support/value_printers.h"

namespace {

Texture* splash() {
    return TextureCache::acquire("./img/splash.jpg");
}

Texture* instructions() {
    return TextureCache::acquire("./img/instructions.jpg");
}

class StartStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGLContext();
        FrameClock::seconds = 0;
        currentState = nullptr;
        changeState(&startState);
    }
    void TearDown() override {
        if (currentState != nullptr) {
            currentState->leave(nullptr);
        }
        currentState = nullptr;
    }
};

// Once the title has been drawn, and not before, its idle passes make the game's pictures
// ready one by one, saying nothing, and then stop; every picture is then uploaded, whether
// ahead or by an earlier acquire, and the GL is left as it was found.
TEST_F(StartStateTest, AfterTheFirstFrameIdlePassesMakeTheGameReadyQuietly) {
    const char* const pictures[] = {
        "./img/instructions.jpg", "./img/bg.jpg",        "./img/fg.png",      "./img/ramp1.png",
        "./img/ramp2on.png",      "./img/ramp1glow.png", "./img/letter3.jpg", "./img/end.jpg"};
    CaptureStdout out;
    const std::size_t aheadBefore = TextureCache::prepared().size();
    for (int i = 0; i < 5; ++i) {
        startState.onIdle();
    }
    EXPECT_EQ(TextureCache::prepared().size(), aheadBefore) << "the first frame held up";

    startState.onDisplay();
    for (int i = 0; i < 30; ++i) {
        startState.onIdle();
    }
    EXPECT_EQ(out.take(), "");
    for (const char* path : pictures) {
        EXPECT_TRUE(TextureCache::prepared().count(path) + TextureCache::table().count(path) == 1)
            << path;
    }
    EXPECT_EQ(currentState, &startState);
    // The drawing done ahead leaves the GL as the sprites' caches describe it.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, blendEnabled);
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
}

TEST_F(StartStateTest, EnterShowsTheSplashPictureOverTheWholeWidth) {
    EXPECT_EQ(currentState, &startState);
    EXPECT_STREQ(startState.name, "start");
    EXPECT_EQ(startState.sprite.texture, splash());
    EXPECT_FALSE(startState.showingInstructions);
    EXPECT_EQ(startState.sprite.scale, (Point3{800.0f, 800.0f, 800.0f}));
    EXPECT_EQ(startState.sprite.position.x, 0.0f);
    EXPECT_EQ(startState.sprite.position.y, 0.0f);
    EXPECT_NE(startState.sprite.displayList, 0);
    EXPECT_EQ(startState.sprite.displayList, unitQuadList);
}

TEST_F(StartStateTest, EnterResetsEverythingChangedBefore) {
    startState.sprite.color = Color4{1.0f, 0.0f, 0.0f, 0.5f};
    startState.sprite.position = Point3{3.0f, 4.0f, 0.0f};
    startState.sprite.angle = 45.0f;
    startState.sprite.texture = instructions();
    startState.showingInstructions = true;

    EXPECT_TRUE(startState.enter(nullptr));

    EXPECT_EQ(startState.sprite.color.g, 1.0f);
    EXPECT_EQ(startState.sprite.color.a, 1.0f);
    EXPECT_EQ(startState.sprite.position.x, 0.0f);
    EXPECT_EQ(startState.sprite.angle, 0.0f);
    EXPECT_EQ(startState.sprite.texture, splash());
    EXPECT_FALSE(startState.showingInstructions);
}

TEST_F(StartStateTest, FirstLeftReleaseShowsInstructionsTheSecondStartsTheGame) {
    startState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 5, 590);
    EXPECT_TRUE(startState.showingInstructions);
    EXPECT_EQ(startState.sprite.texture, instructions());
    EXPECT_EQ(currentState, &startState);
    EXPECT_TRUE(liveMode.ramps.empty());

    startState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 790, 3);
    EXPECT_EQ(currentState, &liveMode);
    EXPECT_EQ(liveMode.ramps.size(), 40u);
    EXPECT_EQ(liveMode.lives, 10);
    EXPECT_EQ(liveMode.sortedCount, 0);
    // Leaving the title screen releases nothing: the instructions stay on its sprite.
    EXPECT_EQ(startState.sprite.texture, instructions());
}

struct InputCase {
    const char* name;
    int button;
    int buttonState;
};

void PrintTo(const InputCase& c, std::ostream* out) {
    *out << c.name;
}

class StartStateIgnoredInputTest : public StartStateTest,
                                   public ::testing::WithParamInterface<InputCase> {};

TEST_P(StartStateIgnoredInputTest, AdvancesNeitherScreen) {
    const InputCase& c = GetParam();
    startState.onMouse(c.button, c.buttonState, 400, 300);
    EXPECT_FALSE(startState.showingInstructions);
    EXPECT_EQ(startState.sprite.texture, splash());

    startState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
    ASSERT_TRUE(startState.showingInstructions);
    startState.onMouse(c.button, c.buttonState, 400, 300);
    EXPECT_EQ(currentState, &startState);
    EXPECT_EQ(startState.sprite.texture, instructions());
}

INSTANTIATE_TEST_SUITE_P(Inputs, StartStateIgnoredInputTest,
                         ::testing::Values(InputCase{"LeftPress", GLUT_LEFT_BUTTON, GLUT_DOWN},
                                           InputCase{"RightRelease", GLUT_RIGHT_BUTTON, GLUT_UP},
                                           InputCase{"MiddleRelease", GLUT_MIDDLE_BUTTON, GLUT_UP},
                                           InputCase{"RightPress", GLUT_RIGHT_BUTTON, GLUT_DOWN}),
                         [](const ::testing::TestParamInfo<InputCase>& info) {
                             return info.param.name;
                         });

TEST_F(StartStateTest, PointerMotionAndKeysDoNothing) {
    startState.onMotion(10, 10);
    startState.onPassiveMotion(400, 300);
    startState.onKeyboard(' ', 0, 0);
    startState.onKeyboard('\r', 0, 0);
    startState.onSpecial(GLUT_KEY_LEFT, 0, 0);
    startState.onIdle();
    EXPECT_FALSE(startState.showingInstructions);
    EXPECT_EQ(currentState, &startState);
}

// The view's corners and centre, where a picture drawn too small or not at all shows.
std::vector<std::array<int, 3>> samplePixels() {
    std::vector<std::array<int, 3>> pixels;
    for (const auto& [x, y] : {std::pair{-399, 299}, std::pair{399, 299}, std::pair{-399, -299},
                               std::pair{399, -299}, std::pair{0, 0}}) {
        pixels.push_back(pixelAt(x, y));
    }
    return pixels;
}

bool isClearGrey(const std::array<int, 3>& pixel) {
    return std::abs(pixel[0] - 128) <= 2 && std::abs(pixel[1] - 128) <= 2 &&
           std::abs(pixel[2] - 128) <= 2;
}

TEST_F(StartStateTest, DrawsSplashThenInstructionsOverTheWholeView) {
    glClear(GL_COLOR_BUFFER_BIT);
    startState.onDisplay();
    const auto splashPixels = samplePixels();
    for (const auto& pixel : splashPixels) {
        EXPECT_FALSE(isClearGrey(pixel)) << pixel[0] << "," << pixel[1] << "," << pixel[2];
    }

    startState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
    glClear(GL_COLOR_BUFFER_BIT);
    startState.onDisplay();
    const auto instructionPixels = samplePixels();
    for (const auto& pixel : instructionPixels) {
        EXPECT_FALSE(isClearGrey(pixel)) << pixel[0] << "," << pixel[1] << "," << pixel[2];
    }
    EXPECT_NE(instructionPixels, splashPixels) << "the instructions should replace the splash";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
