// Holding the live game: P, a hidden window, what stands still, and what comes back.
#include <GL/freeglut.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "live_mode_test_support.h"
#include "modes/game_sounds.h"
#include "sound_test_files.h"
#include "support/fake_clock_source.h"
#include "support/gl_readback.h"

namespace {

using live_mode_test::addPiece;
using live_mode_test::frame;
using live_mode_test::LiveModeTest;
using live_mode_test::PlayedSounds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// As the shell hands on a key: the key with the pointer's place, then what it asks for.
void pressKey(unsigned char key, std::optional<Action> action, int x = 0, int y = 0) {
    liveMode.onKeyboard(key, x, y);
    if (action) {
        liveMode.onAction(*action);
    }
}

void pressP() {
    pressKey('p', Action::kPause);
}

TEST_F(LiveModeTest, PHoldsTheGameAndASecondPLetsItGoOn) {
    Box& piece = addPiece(0, -200.0f, 100.0f);
    pressP();
    EXPECT_TRUE(liveMode.paused);
    EXPECT_TRUE(FrameClock::isPaused());
    frame(kEnterSeconds + 30, 0.03f);
    EXPECT_EQ(piece.position.y, 100.0f) << "the mail fell while paused";
    EXPECT_EQ(liveMode.boxes.size(), 1u) << "mail spawned while paused";

    pressP();
    EXPECT_FALSE(liveMode.paused);
    EXPECT_FALSE(FrameClock::isPaused());
    frame(kEnterSeconds, 0.03f);
    EXPECT_LT(piece.position.y, 100.0f) << "the mail stands still after the game went on";
}

// Held, the game shows one picture: the shell need not draw it again until something changes.
TEST_F(LiveModeTest, AHeldGameIsStill) {
    EXPECT_FALSE(liveMode.isStill());
    pressP();
    EXPECT_TRUE(liveMode.isStill());
    pressP();
    EXPECT_FALSE(liveMode.isStill());
}

TEST_F(LiveModeTest, OtherKeysNeitherHoldNorFreeTheGame) {
    for (const Action action : {Action::kUp, Action::kDown, Action::kLeft, Action::kRight,
                                Action::kChoose, Action::kBack, Action::kMute}) {
        pressKey('o', action);
        EXPECT_FALSE(liveMode.paused) << static_cast<int>(action);
    }
    pressKey('q', std::nullopt);
    EXPECT_FALSE(liveMode.paused);
    pressP();
    pressKey(' ', Action::kChoose);
    pressKey('w', Action::kUp);
    EXPECT_TRUE(liveMode.paused);
}

TEST_F(LiveModeTest, WhilePausedNoRampSwitchesOrLightsUp) {
    PlayedSounds played;
    liveMode.onPassiveMotion(420, 317);
    ASSERT_EQ(liveMode.highlightedRamp, 20);
    pressP();
    EXPECT_EQ(liveMode.highlightedRamp, -1) << "the highlight stays on a held game";
    EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), GLUT_CURSOR_LEFT_ARROW);
    liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 420, 317);
    liveMode.onPassiveMotion(420, 317);
    EXPECT_FALSE(liveMode.ramps[20]->active);
    EXPECT_EQ(liveMode.highlightedRamp, -1);
    EXPECT_THAT(played.take(), IsEmpty());

    // Resuming lights up what the pointer rests on at once.
    pressKey('p', Action::kPause, 420, 317);
    EXPECT_EQ(liveMode.highlightedRamp, 20);
    EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), GLUT_CURSOR_INFO);
}

struct StatusCase {
    const char* name;
    int status;
    bool pauses;
};

void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.name;
}

class LiveModeWindowStatusTest : public LiveModeTest,
                                 public ::testing::WithParamInterface<StatusCase> {};

// The same expectation is checked twice: a status that pauses must leave the game paused once the
// window shows again, and one that does not must leave it running.
TEST_P(LiveModeWindowStatusTest, AGameNobodyCanSeeIsHeld) {
    liveMode.onWindowStatus(GetParam().status);
    EXPECT_EQ(liveMode.paused, GetParam().pauses);
    // Showing the window again does not let a held game go on by itself.
    liveMode.onWindowStatus(GLUT_FULLY_RETAINED);
    EXPECT_EQ(liveMode.paused, GetParam().pauses);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, LiveModeWindowStatusTest,
    ::testing::Values(StatusCase{"Hidden", GLUT_HIDDEN, true},
                      StatusCase{"FullyCovered", GLUT_FULLY_COVERED, true},
                      StatusCase{"PartlyCovered", GLUT_PARTIALLY_RETAINED, false},
                      StatusCase{"Shown", GLUT_FULLY_RETAINED, false}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

TEST_F(LiveModeTest, TheMusicIsHeldWhilePaused) {
    ASSERT_GT(soundtest::soundsPlaying(), 0) << "the background tune should play in a game";
    pressP();
    // Whatever counts as playing must count as paused too. With no tune running this would pass as
    // 0 == 0, hence the check for a count above zero first.
    EXPECT_EQ(soundtest::soundsPaused(), soundtest::soundsPlaying());
    pressP();
    EXPECT_EQ(soundtest::soundsPaused(), 0);
    EXPECT_GT(soundtest::soundsPlaying(), 0);
}

TEST_F(LiveModeTest, LeavingAHeldGameLetsTheClockRunAgain) {
    pressP();
    // FrameClock is shared with the other screens, so a pause left on here would hold their time
    // as well.
    liveMode.leave(nullptr);
    currentState = nullptr;
    EXPECT_FALSE(liveMode.paused);
    EXPECT_FALSE(FrameClock::isPaused());
}

// Mean brightness of the drawn frame over a logical rectangle.
double brightness(int x0, int y0, int x1, int y1) {
    double sum = 0;
    int n = 0;
    // Every second point in both directions is enough for a mean: the field rectangle used below,
    // 160 by 280 units, gives 80 * 140 = 11200 samples.
    for (int y = y0; y < y1; y += 2) {
        for (int x = x0; x < x1; x += 2) {
            const std::array<int, 3> c = pixelAt(x, y);
            sum += (c[0] + c[1] + c[2]) / 3.0;
            ++n;
        }
    }
    // The rectangle must not be empty: with n at 0 this is 0 / 0, not a number.
    return sum / n;
}

int nearWhitePixels(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::array<int, 3> c = pixelAt(x, y);
            n += c[0] > 230 && c[1] > 230 && c[2] > 230 ? 1 : 0;
        }
    }
    return n;
}

void drawFrame() {
    glClear(GL_COLOR_BUFFER_BIT);
    // Whatever onDisplay does to the current matrix is undone afterwards, so the next frame starts
    // from the same transform.
    glPushMatrix();
    liveMode.onDisplay();
    glPopMatrix();
}

TEST_F(LiveModeTest, APausedGameShowsDimmedWithPausedAndTheKeyToResume) {
    drawFrame();
    const double field = brightness(-280, -180, -120, 100);
    // White that the field shows here anyway is counted first, so that only the added text can
    // make up the difference.
    const int whiteBefore = nearWhitePixels(-150, -30, 150, 60);
    pressP();
    drawFrame();
    EXPECT_LT(brightness(-280, -180, -120, 100), field * 0.6) << "the field is not dimmed";
    EXPECT_GT(brightness(-280, -180, -120, 100), 0.0) << "the field should still show";
    // "Paused" and "Press P to resume" are written in white across the middle.
    EXPECT_GT(nearWhitePixels(-150, -30, 150, 60), whiteBefore + 300);
    EXPECT_THAT(liveMode.pausedText->lines, ElementsAre("Paused"));
    EXPECT_THAT(liveMode.resumeText->lines, ElementsAre("Press P to resume"));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

class LiveModeClockTest : public LiveModeTest {
protected:
    void SetUp() override {
        clock.frequency = 1000;
        clock.milliseconds = 5;
        // The game is entered at 100 s, as the idle callback's first tick will say.
        clock.counter = static_cast<int64_t>(kEnterSeconds) * 1000;
        LiveModeTest::SetUp();
        FrameClock::tick();
    }
    // Idle passes every tenth of a second up to the given real time; notes when mail spawned.
    void runUntil(int64_t milliseconds) {
        while (clock.counter < milliseconds) {
            clock.counter += 100;
            FrameClock::tick();
            liveMode.onIdle();
            for (const std::string& name : played.take()) {
                if (name == GameSound::kSpawn) {
                    spawnedAt.push_back(clock.counter);
                }
            }
        }
    }

    // The game's real clock path, on scripted readings in milliseconds.
    FakeClockSource clock;
    PlayedSounds played;
    // In milliseconds, gathered over all runUntil calls of a test and not cleared between them.
    std::vector<int64_t> spawnedAt;
};

TEST_F(LiveModeClockTest, AfterAResumeTheNextPieceIsAsFarOffAsItWasWhenPaused) {
    // First piece at 102 s; the next is due after 105.8, so at 106 s: 1.7 s off at 104.3.
    runUntil(104300);
    ASSERT_THAT(spawnedAt, ElementsAre(102000));
    const int lives = liveMode.lives;
    const Point3 piece = liveMode.boxes.at(0)->position;

    pressP();
    runUntil(129300);  // 25 s hidden away
    EXPECT_THAT(spawnedAt, ElementsAre(102000));
    EXPECT_EQ(liveMode.lives, lives);
    EXPECT_EQ(liveMode.boxes.at(0)->position.y, piece.y);

    pressP();
    // The resume came at 129300 with 1.7 s still to go, so the piece is due at 129300 + 1700 =
    // 131000. The pass at 130900 is the last that must bring nothing.
    runUntil(130900);
    EXPECT_THAT(spawnedAt, ElementsAre(102000)) << "the next piece came early";
    runUntil(131000);
    EXPECT_THAT(spawnedAt, ElementsAre(102000, 131000));
}

TEST_F(LiveModeClockTest, HidingTheWindowCostsNoLives) {
    runUntil(103000);
    liveMode.onWindowStatus(GLUT_HIDDEN);
    runUntil(128000);
    EXPECT_EQ(liveMode.lives, 10);
    EXPECT_THAT(spawnedAt, ElementsAre(102000));
}

}  // namespace
