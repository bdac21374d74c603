#include "modes/start_state.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <string>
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

// The keys themselves do nothing here: the shell turns them into actions first.
TEST_F(StartStateTest, PointerMotionAndRawKeysDoNothing) {
    startState.onMotion(10, 10);
    startState.onPassiveMotion(400, 300);
    startState.onKeyboard(' ', 0, 0);
    startState.onKeyboard('\r', 0, 0);
    startState.onSpecial(GLUT_KEY_LEFT, 0, 0);
    startState.onIdle();
    startState.onAction(Action::kLeft);
    startState.onAction(Action::kPause);
    EXPECT_FALSE(startState.showingInstructions);
    EXPECT_EQ(currentState, &startState);
}

// The menu's lines in window pixels at 800 by 600: each line's middle.
constexpr int kPlayY = 300 - 48 + 26 + 20;
constexpr int kSettingsY = kPlayY + 40;
constexpr int kScoresY = kSettingsY + 40;
constexpr int kQuitY = kScoresY + 40;

TEST_F(StartStateTest, TheMenuListsPlaySettingsScoresQuit) {
    std::vector<std::string> labels;
    for (const Menu::Entry& entry : startState.menu.entries()) {
        labels.push_back(entry.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Play", "Settings", "Scores", "Quit"}));
    EXPECT_EQ(startState.menu.chosen, 0);
    EXPECT_EQ(startState.menu.entryAt(400, kPlayY), 0);
    EXPECT_EQ(startState.menu.entryAt(400, kSettingsY), 1);
    EXPECT_EQ(startState.menu.entryAt(400, kScoresY), 2);
    EXPECT_EQ(startState.menu.entryAt(400, kQuitY), 3);
    EXPECT_EQ(startState.menu.entryAt(400, kQuitY + 40), -1);
    EXPECT_EQ(startState.menu.entryAt(100, kSettingsY), -1);
}

struct MenuKeysCase {
    const char* name;
    std::vector<Action> actions;
    const char* ends;  // "instructions", "settings", "scores" or "quit"
};

void PrintTo(const MenuKeysCase& c, std::ostream* out) {
    *out << c.name;
}

class TitleMenuKeysTest : public StartStateTest,
                          public ::testing::WithParamInterface<MenuKeysCase> {};

TEST_P(TitleMenuKeysTest, MoveTheHighlightAndChoose) {
    for (const Action action : GetParam().actions) {
        startState.onAction(action);
    }
    const std::string ends = GetParam().ends;
    EXPECT_EQ(startState.showingInstructions, ends == "instructions");
    EXPECT_EQ(currentState == &settingsState, ends == "settings");
    EXPECT_EQ(currentState == &scoresState, ends == "scores");
    EXPECT_EQ(startState.quitChosen(), ends == "quit");
}

INSTANTIATE_TEST_SUITE_P(
    Table, TitleMenuKeysTest,
    ::testing::Values(
        MenuKeysCase{"ChoosePlay", {Action::kChoose}, "instructions"},
        MenuKeysCase{"DownToSettings", {Action::kDown, Action::kChoose}, "settings"},
        MenuKeysCase{
            "DownTwiceToScores", {Action::kDown, Action::kDown, Action::kChoose}, "scores"},
        MenuKeysCase{"DownThriceToQuit",
                     {Action::kDown, Action::kDown, Action::kDown, Action::kChoose},
                     "quit"},
        MenuKeysCase{"UpGoesRoundToQuit", {Action::kUp, Action::kChoose}, "quit"},
        MenuKeysCase{"DownGoesRoundToPlay",
                     {Action::kDown, Action::kDown, Action::kDown, Action::kDown, Action::kChoose},
                     "instructions"},
        MenuKeysCase{"BackDoesNothing", {Action::kBack, Action::kRight}, "none"}),
    [](const ::testing::TestParamInfo<MenuKeysCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(StartStateTest, ThePointerLightsTheLineUnderItAndAClickChoosesIt) {
    startState.wantsRedraw = false;
    startState.onPassiveMotion(400, kQuitY);
    EXPECT_EQ(startState.menu.chosen, 3);
    EXPECT_TRUE(startState.wantsRedraw) << "the lit line must be drawn";
    startState.wantsRedraw = false;
    startState.onPassiveMotion(100, 100);
    EXPECT_EQ(startState.menu.chosen, 3) << "off the menu the line stays lit";
    EXPECT_FALSE(startState.wantsRedraw);

    startState.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, kSettingsY);
    EXPECT_EQ(currentState, &startState) << "a press chooses nothing";
    startState.onMouse(GLUT_RIGHT_BUTTON, GLUT_UP, 400, kSettingsY);
    EXPECT_EQ(currentState, &startState);
    startState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, kSettingsY);
    EXPECT_EQ(currentState, &settingsState);
    // Back from the settings, their line is still lit.
    changeState(&startState);
    EXPECT_EQ(startState.menu.chosen, 1);
}

TEST_F(StartStateTest, AClickOnQuitQuits) {
    startState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, kQuitY);
    EXPECT_TRUE(startState.quitChosen());
    EXPECT_FALSE(startState.showingInstructions);
}

// The instructions go on to the game with a click, Enter, Space or the pad's button alike.
TEST_F(StartStateTest, TheInstructionsGoOnWithChoose) {
    startState.onAction(Action::kChoose);
    ASSERT_TRUE(startState.showingInstructions);
    startState.onAction(Action::kDown);
    startState.onAction(Action::kBack);
    EXPECT_EQ(currentState, &startState);
    startState.onAction(Action::kChoose);
    EXPECT_EQ(currentState, &liveMode);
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

namespace {

// How much redder than blue the menu is beside a line's text: the bar is gold, the paper a
// pale cream, and the splash around the panel navy.
int warmthBesideLine(int line) {
    const int y = 48 - 26 - 20 - 40 * line;
    const auto pixel = pixelAt(-115, y);
    return pixel[0] - pixel[2];
}

TEST_F(StartStateTest, TheChosenLineIsDrawnOnTheBarAndTheOthersOnThePaper) {
    const auto draw = [] {
        glClear(GL_COLOR_BUFFER_BIT);
        startState.onDisplay();
    };
    draw();
    EXPECT_GT(warmthBesideLine(0), 80);
    EXPECT_LT(warmthBesideLine(1), 50);
    EXPECT_LT(warmthBesideLine(3), 50);
    startState.onAction(Action::kUp);
    draw();
    EXPECT_LT(warmthBesideLine(0), 50);
    EXPECT_GT(warmthBesideLine(3), 80);
    // The paper takes dark text: light where no line is written.
    const auto paper = pixelAt(-115, 48 - 26 - 20 - 40);
    EXPECT_GT(paper[0] + paper[1] + paper[2], 3 * 200);
    // The instructions show without the menu.
    startState.onAction(Action::kDown);
    startState.onAction(Action::kChoose);
    ASSERT_TRUE(startState.showingInstructions);
    draw();
    EXPECT_LT(warmthBesideLine(0), 80) << "no bar over the instructions";
}

}  // namespace
