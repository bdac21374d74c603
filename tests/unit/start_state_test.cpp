/*
 * Drives the title screen through its handlers, with mouse releases, pointer motion, actions, idle
 * passes and draws, and checks what follows: the highlighted line, the sprite's texture, the mode
 * kept in the records, the current state and the pixels read back from the GL. The states, records
 * and frame clock are globals, so the fixture resets them and enters startState afresh for each
 * test. Reaching the game takes two steps: Play first puts up the instructions, and a second
 * choice enters liveMode. Input is in window pixels with y downwards; pixel checks use view
 * coordinates with the origin in the centre and y upwards.
 */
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
#include "modes/records.h"
#include "render/texture_cache.h"
#include "support/capture_stdout.h"
#include "support/gl_readback.h"
#include "support/gl_test_context.h"
#include "support/value_printers.h"

namespace {

// The tests compare this pointer with the sprite's own, so they rely on acquire() giving the same
// Texture for the same path.
Texture* splash() {
    return TextureCache::acquire("./img/splash.jpg");
}

Texture* instructions() {
    return TextureCache::acquire("./img/instructions.jpg");
}

class StartStateTest : public ::testing::Test {
protected:
    // The GL context comes first because entering the title puts a texture and a display list on
    // its sprite. The records and the mode of the run are cleared before changeState(), so the
    // title starts in the default mode, and currentState is null so that no state from before
    // takes part in the change.
    void SetUp() override {
        ensureGLContext();
        FrameClock::seconds = 0;
        records = SaveStore();
        liveMode.modeForRun.reset();
        currentState = nullptr;
        changeState(&startState);
    }
    // Leaves whichever state the test ended in, which may be liveMode, settingsState or
    // scoresState and not the title. The pointer is cleared only after that, and the records and
    // the mode of the run are reset so that a mode picked here does not reach the next test.
    void TearDown() override {
        if (currentState != nullptr) {
            currentState->leave(nullptr);
        }
        currentState = nullptr;
        records = SaveStore();
        liveMode.modeForRun.reset();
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
    // Earlier tests in the same process may already have prepared pictures, so the check before
    // the first frame is against this count and not against zero.
    const std::size_t aheadBefore = TextureCache::prepared().size();
    for (int i = 0; i < 5; ++i) {
        startState.onIdle();
    }
    EXPECT_EQ(TextureCache::prepared().size(), aheadBefore) << "the first frame held up";

    startState.onDisplay();
    // Thirty passes for eight pictures leave plenty to spare, so the later passes also run when
    // there is nothing left to prepare.
    for (int i = 0; i < 30; ++i) {
        startState.onIdle();
    }
    EXPECT_EQ(out.take(), "");
    for (const char* path : pictures) {
        // The sum must be exactly 1: a picture is either prepared and waiting or already in the
        // table of acquired ones. A sum of 0 means it was never made ready, and 2 that it is held
        // in both places.
        EXPECT_TRUE(TextureCache::prepared().count(path) + TextureCache::table().count(path) == 1)
            << path;
    }
    EXPECT_EQ(currentState, &startState);
    // The drawing done ahead leaves the GL as the sprites' caches describe it.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // blendEnabled is the program's own record of the GL's blend state. If the two disagreed,
    // later drawing that trusts the record could skip a change it needs.
    EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, blendEnabled);
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
}

TEST_F(StartStateTest, EnterShowsTheSplashPictureOverTheWholeWidth) {
    EXPECT_EQ(currentState, &startState);
    EXPECT_STREQ(startState.name, "start");
    EXPECT_EQ(startState.sprite.texture, splash());
    EXPECT_FALSE(startState.showingInstructions);
    // A scale of 800 spans the view's width of 800 and more than its height of 600.
    EXPECT_EQ(startState.sprite.scale, (Point3{800.0f, 800.0f, 800.0f}));
    EXPECT_EQ(startState.sprite.position.x, 0.0f);
    EXPECT_EQ(startState.sprite.position.y, 0.0f);
    // Checked apart from the next line, since two lists that were both 0 would also be equal.
    EXPECT_NE(startState.sprite.displayList, 0);
    EXPECT_EQ(startState.sprite.displayList, unitQuadList);
}

TEST_F(StartStateTest, EnterResetsEverythingChangedBefore) {
    startState.sprite.color = Color4{1.0f, 0.0f, 0.0f, 0.5f};
    startState.sprite.position = Point3{3.0f, 4.0f, 0.0f};
    startState.sprite.angle = 45.0f;
    startState.sprite.texture = instructions();
    startState.showingInstructions = true;

    // Enters again without leaving first, so enter() itself has to put back each value spoiled
    // above.
    EXPECT_TRUE(startState.enter(nullptr));

    // Green and alpha show the reset because they were set to 0 and 0.5; red was left at 1 and
    // would prove nothing.
    EXPECT_EQ(startState.sprite.color.g, 1.0f);
    EXPECT_EQ(startState.sprite.color.a, 1.0f);
    EXPECT_EQ(startState.sprite.position.x, 0.0f);
    EXPECT_EQ(startState.sprite.angle, 0.0f);
    EXPECT_EQ(startState.sprite.texture, splash());
    EXPECT_FALSE(startState.showingInstructions);
}

TEST_F(StartStateTest, FirstLeftReleaseShowsInstructionsTheSecondStartsTheGame) {
    // Both releases of this test are near the window's corners, away from the menu's lines, so a
    // click beside the menu also leads on.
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

// Tries the same input on both screens. The left release in between is the one that counts, and it
// is asserted because the second half means nothing unless the instructions are showing.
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
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold only letters, digits or underscores.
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
    // Play is highlighted here, so left has no mode to step; on the Mode line the same action
    // would change it.
    startState.onAction(Action::kLeft);
    startState.onAction(Action::kPause);
    EXPECT_FALSE(startState.showingInstructions);
    EXPECT_EQ(currentState, &startState);
}

// The menu's lines, top to bottom, and their middles in window pixels at 800 by 600.
enum TitleLine { kPlay, kMode, kSettings, kScores, kQuit };
constexpr int kLinePixels = 34;
// The lines are 34 pixels apart, starting from the middle of the window: Play is at 300, Mode at
// 334, Settings at 368, Scores at 402 and Quit at 436.
constexpr int lineY(int line) {
    return 300 + kLinePixels * line;
}
constexpr int kPlayY = lineY(kPlay);
constexpr int kModeY = lineY(kMode);
constexpr int kSettingsY = lineY(kSettings);
constexpr int kQuitY = lineY(kQuit);

// Asks the entry for its value at each call, so it follows a change of mode. The enum doubles as
// the index into entries(), so its order must match the menu's.
std::string modeShown() {
    return startState.menu.entries()[kMode].value();
}

TEST_F(StartStateTest, TheMenuListsPlayModeSettingsScoresQuit) {
    std::vector<std::string> labels;
    for (const Menu::Entry& entry : startState.menu.entries()) {
        labels.push_back(entry.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Play", "Mode", "Settings", "Scores", "Quit"}));
    EXPECT_EQ(startState.menu.chosen, 0);
    for (const int line : {kPlay, kMode, kSettings, kScores, kQuit}) {
        EXPECT_EQ(startState.menu.entryAt(400, lineY(line)), line);
    }
    // One line below Quit, at 470, is past the end of the menu; the next check is level with
    // Settings but to the left of the panel.
    EXPECT_EQ(startState.menu.entryAt(400, kQuitY + kLinePixels), -1);
    EXPECT_EQ(startState.menu.entryAt(100, kSettingsY), -1);
    // The middle of the window, where the two clicks that start a game are made, is well
    // inside Play's line.
    for (const int dy : {-14, 0, 14}) {
        // A line reaches 17 pixels either side of its middle, so 14 stays inside Play with 3 to
        // spare.
        EXPECT_EQ(startState.menu.entryAt(400, 300 + dy), kPlay) << dy;
    }
}

// One more line still fits: the panel ends above the picture's "Click to continue".
TEST_F(StartStateTest, TheMenuHasRoomForOneMoreLine) {
    std::vector<Menu::Entry> entries = startState.titleEntries();
    entries.push_back({"One more", nullptr});
    // Reopens the menu with the title's own font and layout, so only the number of lines differs
    // from the real one.
    startState.menu.open(startState.font.get(), entries, startState.menu.layout());
    const int last = static_cast<int>(entries.size()) - 1;
    EXPECT_EQ(startState.menu.entryAt(400, lineY(last)), last);
    // The prompt's band, from its top to the view's bottom, as the picture alone draws it.
    const auto band = [] {
        std::vector<std::array<int, 3>> pixels;
        // Samples 11 rows from -298 to -238 and 31 columns from -150 to 150, enough to notice a
        // panel edge that reaches into the prompt.
        for (int y = -300 + 2; y <= -238; y += 6) {
            for (int x = -150; x <= 150; x += 10) {
                pixels.push_back(pixelAt(x, y));
            }
        }
        return pixels;
    };
    glClear(GL_COLOR_BUFFER_BIT);
    startState.sprite.draw();
    const auto pictureAlone = band();
    glClear(GL_COLOR_BUFFER_BIT);
    startState.onDisplay();
    EXPECT_EQ(band(), pictureAlone) << "the menu covers the prompt";
    // The sixth line's middle is at window y 470, which is -170 in the view. Going down half a
    // line and 8 more gives -195: just under the line, still on the paper and above the prompt's
    // band.
    const auto paper = pixelAt(-115, 300 - lineY(last) - kLinePixels / 2 - 8);
    EXPECT_GT(paper[0] + paper[1] + paper[2], 3 * 200) << "the panel holds the last line";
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

// All four outcomes are compared each time, so a case also proves that the other three did not
// happen. The word "none" matches none of them and so demands that the menu stays as it is.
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

// With five lines, one up from Play goes round to Quit, and five downs go through 1, 2, 3 and 4
// back to 0, which is Play.
INSTANTIATE_TEST_SUITE_P(
    Table, TitleMenuKeysTest,
    ::testing::Values(
        MenuKeysCase{"ChoosePlay", {Action::kChoose}, "instructions"},
        MenuKeysCase{
            "DownTwiceToSettings", {Action::kDown, Action::kDown, Action::kChoose}, "settings"},
        MenuKeysCase{"ThreeDownsToScores",
                     {Action::kDown, Action::kDown, Action::kDown, Action::kChoose},
                     "scores"},
        MenuKeysCase{"FourDownsToQuit",
                     {Action::kDown, Action::kDown, Action::kDown, Action::kDown, Action::kChoose},
                     "quit"},
        MenuKeysCase{"UpGoesRoundToQuit", {Action::kUp, Action::kChoose}, "quit"},
        MenuKeysCase{"DownGoesRoundToPlay",
                     {Action::kDown, Action::kDown, Action::kDown, Action::kDown, Action::kDown,
                      Action::kChoose},
                     "instructions"},
        MenuKeysCase{"ChoosingTheModeStaysOnTheMenu", {Action::kDown, Action::kChoose}, "none"},
        MenuKeysCase{"BackDoesNothing", {Action::kBack, Action::kRight}, "none"}),
    [](const ::testing::TestParamInfo<MenuKeysCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(StartStateTest, ThePointerLightsTheLineUnderItAndAClickChoosesIt) {
    // Cleared first because entering the title may have asked for a redraw itself; a true below
    // can then only come from the motion.
    startState.wantsRedraw = false;
    startState.onPassiveMotion(400, kQuitY);
    EXPECT_EQ(startState.menu.chosen, kQuit);
    EXPECT_TRUE(startState.wantsRedraw) << "the lit line must be drawn";
    startState.wantsRedraw = false;
    startState.onPassiveMotion(100, 100);
    EXPECT_EQ(startState.menu.chosen, kQuit) << "off the menu the line stays lit";
    EXPECT_FALSE(startState.wantsRedraw);

    startState.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, kSettingsY);
    EXPECT_EQ(currentState, &startState) << "a press chooses nothing";
    startState.onMouse(GLUT_RIGHT_BUTTON, GLUT_UP, 400, kSettingsY);
    EXPECT_EQ(currentState, &startState);
    startState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, kSettingsY);
    EXPECT_EQ(currentState, &settingsState);
    // Back from the settings, their line is still lit.
    changeState(&startState);
    EXPECT_EQ(startState.menu.chosen, kSettings);
}

// Left and right, choosing the line and a click on it all step the mode, round the ends; each
// step is kept, and the game is played in the mode shown.
TEST_F(StartStateTest, TheModeLineStepsTheModeEveryWayAndTheGameIsPlayedInIt) {
    EXPECT_EQ(modeShown(), "Classic");
    startState.onAction(Action::kDown);
    ASSERT_EQ(startState.menu.chosen, kMode);
    struct Step {
        const char* what;
        Action action;  // kChoose with click set: a click on the line instead
        bool click;
        const char* shown;
    };
    // There are two modes, so each step swaps them and a second step the same way goes round the
    // end. Five steps from Classic end on Rush, which the game at the end needs: Classic is the
    // default and would not show that the pick was used.
    const Step steps[] = {
        {"right", Action::kRight, false, "Rush"},
        {"right again", Action::kRight, false, "Classic"},
        {"left", Action::kLeft, false, "Rush"},
        {"choose", Action::kChoose, false, "Classic"},
        {"a click", Action::kChoose, true, "Rush"},
    };
    for (const Step& step : steps) {
        if (step.click) {
            startState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, kModeY);
        } else {
            startState.onAction(step.action);
        }
        EXPECT_EQ(modeShown(), step.shown) << step.what;
        EXPECT_EQ(gameModeTitle(gameModeOfNumber(records.data().mode)), std::string(step.shown))
            << step.what << ": the mode is kept as soon as it changes";
        EXPECT_FALSE(startState.showingInstructions) << step.what;
        EXPECT_EQ(currentState, &startState) << step.what;
    }
    // The first click puts up the instructions and the second, at the same place, starts the game.
    startState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, kPlayY);
    startState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, kPlayY);
    ASSERT_EQ(currentState, &liveMode);
    EXPECT_EQ(liveMode.mode(), GameMode::kRush);
}

// --mode shows on the line, and a step from there is the player's pick.
TEST_F(StartStateTest, TheModeLineShowsTheModeOfTheRunUntilItIsStepped) {
    liveMode.modeForRun = GameMode::kRush;
    EXPECT_EQ(modeShown(), "Rush");
    EXPECT_EQ(records.data().mode, gameModeNumber(GameMode::kClassic)) << "--mode is not kept";
    // Steps on from Rush, the mode shown, and not from the Classic in the records. The step also
    // clears modeForRun, which would otherwise go on hiding the player's pick.
    startState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, kModeY);
    EXPECT_EQ(modeShown(), "Classic");
    EXPECT_FALSE(liveMode.modeForRun.has_value());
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
    // Neither moving nor going back leaves the instructions; only choosing does.
    startState.onAction(Action::kDown);
    startState.onAction(Action::kBack);
    EXPECT_EQ(currentState, &startState);
    startState.onAction(Action::kChoose);
    EXPECT_EQ(currentState, &liveMode);
}

// The view's corners and centre, where a picture drawn too small or not at all shows.
std::vector<std::array<int, 3>> samplePixels() {
    std::vector<std::array<int, 3>> pixels;
    // The view runs from -400 to 400 and from -300 to 300, so these corners lie one pixel inside
    // it. On the title the centre falls on the menu's Play line and not on the bare picture.
    for (const auto& [x, y] : {std::pair{-399, 299}, std::pair{399, 299}, std::pair{-399, -299},
                               std::pair{399, -299}, std::pair{0, 0}}) {
        pixels.push_back(pixelAt(x, y));
    }
    return pixels;
}

// A clear to half grey reads back as about 128, and the 2 either way allows for rounding. A sample
// this close to it is taken as never drawn over.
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
    // Clearing again wipes the splash, so an instructions picture that failed to draw would show
    // grey and not the old pixels.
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
    // Turns the window's y into the view's: Play at 300 becomes 0 and Quit at 436 becomes -136.
    // The x of -115 is inside the panel but left of the text, so no letter is sampled.
    const int y = 300 - lineY(line);
    const auto pixel = pixelAt(-115, y);
    return pixel[0] - pixel[2];
}

TEST_F(StartStateTest, TheChosenLineIsDrawnOnTheBarAndTheOthersOnThePaper) {
    const auto draw = [] {
        glClear(GL_COLOR_BUFFER_BIT);
        startState.onDisplay();
    };
    draw();
    // The bar must exceed 80 and the paper stay under 50; the gap between keeps small differences
    // in colour from swapping the two.
    EXPECT_GT(warmthBesideLine(kPlay), 80);
    for (const int line : {kMode, kSettings, kScores, kQuit}) {
        EXPECT_LT(warmthBesideLine(line), 50) << line;
    }
    startState.onAction(Action::kUp);
    draw();
    EXPECT_LT(warmthBesideLine(kPlay), 50);
    EXPECT_GT(warmthBesideLine(kQuit), 80);
    // The paper takes dark text: light where no line is written.
    const auto paper = pixelAt(-115, 300 - kSettingsY);
    // The three channels together must pass 600, an average above 200 out of 255.
    EXPECT_GT(paper[0] + paper[1] + paper[2], 3 * 200);
    // The instructions show without the menu.
    startState.onAction(Action::kDown);
    // The up above left the highlight on Quit, so the down brings it round to Play. Choosing
    // without it would quit and never show the instructions.
    startState.onAction(Action::kChoose);
    ASSERT_TRUE(startState.showingInstructions);
    draw();
    EXPECT_LT(warmthBesideLine(0), 80) << "no bar over the instructions";
}

}  // namespace
