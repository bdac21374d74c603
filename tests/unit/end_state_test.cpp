/*
 * Plays the game-over screen through the globals the game itself uses: a test gives liveMode a
 * count, ends the game at a chosen time, and reads what endState built on entry. The count and the
 * clock must be set before the change of mode, because the message and enteredAt are taken then. A
 * later left release hands control back to liveMode, which starts afresh, and the screen drops its
 * texts. Time moves by assignment to FrameClock::seconds, so the guard against early clicks is
 * crossed without waiting. The last tests draw for real and look at pixels, polygon colours and GL
 * objects.
 */
#include "modes/end_state.h"

#include <GL/freeglut.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "live_mode_test_support.h"
#include "render/texture_cache.h"
#include "support/gl_feedback.h"
#include "support/gl_readback.h"
#include "support/value_printers.h"

namespace {

using live_mode_test::addPiece;
using live_mode_test::expectCoversTheView;
using live_mode_test::expectWholeInTheView;
using live_mode_test::frame;
using live_mode_test::linesOf;
using live_mode_test::LiveModeTest;
using ::testing::ElementsAre;

// Ends the current live game in one frame by losing a piece with the last life.
void loseTheLastLife(int seconds) {
    // With one life left, a single lost piece ends the game in this very frame. sortedCount is not
    // touched, so a caller that wants a count sets it beforehand.
    liveMode.lives = 1;
    addPiece(1, -200.0f, -260.0f);
    frame(seconds);
}

class EndStateTest : public LiveModeTest {};

// The picture fills the whole view, and the count stands whole inside it, in one font of the
// screen's own, in a colour that shows on the picture's light paper.
TEST_F(EndStateTest, EnteredFromTheLiveGameShowsItsFinalCount) {
    liveMode.sortedCount = 7;
    // Thirty seconds away from kEnterSeconds, so the check of enteredAt below cannot pass on a
    // time left over from the fixture's usual start.
    const int over = kEnterSeconds + 30;
    FrameClock::seconds = over;
    changeState(&endState);

    EXPECT_EQ(currentState, &endState);
    const Sprite& picture = endState.sprite;
    EXPECT_EQ(picture.texture, TextureCache::acquire("./img/end.jpg"));
    expectCoversTheView(picture);

    ASSERT_NE(endState.messageText.get(), nullptr);
    const TextSprite& message = *endState.messageText;
    EXPECT_THAT(message.lines,
                ElementsAre("Game Over", "You sorted 7", "pieces of mail", "New best: 7"));
    EXPECT_EQ(message.font, endState.font.get());
    expectWholeInTheView(message);
    // Red and green together must stay under 0.5: 0.2 and 0.2 pass, 0.3 and 0.3 do not. Blue is
    // left free.
    EXPECT_LT(message.color.r + message.color.g, 0.5f) << "dark on the light paper";
    EXPECT_EQ(message.color.a, 1.0f);
    EXPECT_EQ(endState.enteredAt, static_cast<float>(over));
}

TEST_F(EndStateTest, EnterResetsThePictureChangedBefore) {
    // The tint keeps red at 1, as an untinted picture has it, so red could not tell the two apart;
    // green goes from 0 back to 1 and is the channel checked.
    endState.sprite.color = Color4{1.0f, 0.0f, 0.0f, 1.0f};
    endState.sprite.position = Point3{10.0f, 20.0f, 0.0f};
    changeState(&endState);
    EXPECT_EQ(endState.sprite.color.g, 1.0f);
    EXPECT_EQ(endState.sprite.position.x, 0.0f);
    EXPECT_EQ(endState.sprite.position.y, 0.0f);
}

TEST_F(EndStateTest, AGameThatSortedNothingShowsZero) {
    // A count of zero must read "Best: 0" and not "New best: 0", although no earlier game has set
    // a best.
    loseTheLastLife(kEnterSeconds);
    ASSERT_EQ(currentState, &endState);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 0", "pieces of mail", "Best: 0"));
}

struct CountCase {
    int sorted;
    const char* countLine;
    const char* nounLine;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CountCase; without it a failure would print the struct as raw bytes.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.sorted;
}

// TEST_P needs both bases: LiveModeTest for the game's setup and WithParamInterface for
// GetParam().
class EndStateCountTest : public LiveModeTest, public ::testing::WithParamInterface<CountCase> {};

// One piece is a piece; every other count, none included, is pieces.
TEST_P(EndStateCountTest, NamesThePiecesInTheNumberTheCountTakes) {
    liveMode.sortedCount = GetParam().sorted;
    changeState(&endState);
    const std::vector<std::string>& lines = endState.messageText->lines;
    // Stops the test before lines[2] could be read out of range. The line with the best is left
    // unchecked here, as it differs between a count of 0 and the others.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Game Over");
    EXPECT_EQ(lines[1], GetParam().countLine);
    EXPECT_EQ(lines[2], GetParam().nounLine);
}

// 21 and 101 end in 1 and still take the plural, which a rule looking at the last digit would get
// wrong; 1000 shows that the number is written without a separator.
INSTANTIATE_TEST_SUITE_P(Counts, EndStateCountTest,
                         ::testing::Values(CountCase{0, "You sorted 0", "pieces of mail"},
                                           CountCase{1, "You sorted 1", "piece of mail"},
                                           CountCase{2, "You sorted 2", "pieces of mail"},
                                           CountCase{11, "You sorted 11", "pieces of mail"},
                                           CountCase{21, "You sorted 21", "pieces of mail"},
                                           CountCase{101, "You sorted 101", "pieces of mail"},
                                           CountCase{1000, "You sorted 1000", "pieces of mail"}),
                         [](const ::testing::TestParamInfo<CountCase>& info) {
                             // Test names may hold just letters, digits and underscores and must
                             // differ within the suite, so the count is joined to a word, as in
                             // "Sorted101".
                             return "Sorted" + std::to_string(info.param.sorted);
                         });

TEST_F(EndStateTest, TheCountIncludesThePieceSortedInTheLastFrame) {
    // Both pieces finish in the same frame: the count goes from 2 to 3 while the lives go from 1
    // to 0. A message built before the frame's sorting was counted would say 2.
    liveMode.sortedCount = 2;
    liveMode.lives = 1;
    addPiece(1, 0.0f, -260.0f);    // sorted: the third
    addPiece(1, 200.0f, -260.0f);  // lost: the last life
    frame(kEnterSeconds);
    ASSERT_EQ(currentState, &endState);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 3", "pieces of mail", "New best: 3"));
}

// The pointer does not own the mode: it names one of the global screens, or is null when there was
// no mode before.
struct PreviousCase {
    const char* name;
    State* previous;
};

void PrintTo(const PreviousCase& c, std::ostream* out) {
    *out << c.name;
}

class EndStatePreviousTest : public LiveModeTest,
                             public ::testing::WithParamInterface<PreviousCase> {};

// Only the live game has a count; any other mode would be read as one that it is not.
TEST_P(EndStatePreviousTest, EnteredFromAnyOtherModeShowsZero) {
    // Nine is left in the live game on purpose: a screen that read liveMode whatever came before
    // it would show 9 instead of 0.
    liveMode.sortedCount = 9;
    // Calls enter directly, so currentState does not change and no later change of mode can be
    // counted on to leave the screen; that is why the test calls leave itself at the end.
    endState.enter(GetParam().previous);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 0", "pieces of mail", "Best: 0"));
    endState.leave(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, EndStatePreviousTest,
                         ::testing::Values(PreviousCase{"NoMode", nullptr},
                                           PreviousCase{"TitleScreen", &startState},
                                           PreviousCase{"GameOverScreen", &endState}),
                         [](const ::testing::TestParamInfo<PreviousCase>& info) {
                             return info.param.name;
                         });

// secondsAfter counts whole seconds from the game over to the click, and startsGame is the outcome
// expected of that click.
struct ClickCase {
    const char* name;
    int button;
    int buttonState;
    int secondsAfter;
    bool startsGame;
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class EndStateClickTest : public LiveModeTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(EndStateClickTest, OnlyALeftReleaseAfterTheGuardStartsANewGame) {
    const ClickCase& c = GetParam();
    // Not zero, so the check for 0 after the restart proves a reset.
    liveMode.sortedCount = 5;
    const int over = kEnterSeconds + 40;
    loseTheLastLife(over);
    ASSERT_EQ(currentState, &endState);

    // The clock holds an absolute time, so the delay is added to the moment of the game over; no
    // frame runs between that and the click.
    FrameClock::seconds = over + c.secondsAfter;
    endState.onMouse(c.button, c.buttonState, 400, 300);

    if (!c.startsGame) {
        EXPECT_EQ(currentState, &endState);
        EXPECT_NE(endState.messageText.get(), nullptr);
        // A started game has 40 ramps, so an empty list shows that no new one was set up behind
        // the screen.
        EXPECT_TRUE(liveMode.ramps.empty());
        return;
    }
    EXPECT_EQ(currentState, &liveMode);
    EXPECT_EQ(liveMode.lives, 10);
    EXPECT_EQ(liveMode.sortedCount, 0);
    EXPECT_EQ(liveMode.ramps.size(), 40u);
    EXPECT_TRUE(liveMode.boxes.empty());
    // The first piece is timed from the click, not from the game over: a click 4 seconds after it
    // gives over + 4 + 1.5, that is over + 5.5.
    EXPECT_EQ(liveMode.nextSpawnTime, static_cast<float>(FrameClock::seconds) + 1.5f);
    EXPECT_THAT(linesOf(liveMode.sortedText.get()), ElementsAre("0 sorted"));
    EXPECT_THAT(linesOf(liveMode.livesText.get()), ElementsAre("Lives: 10"));
    // The game-over screen was left on the way.
    EXPECT_EQ(endState.font.get(), nullptr);
    EXPECT_EQ(endState.messageText.get(), nullptr);
    EXPECT_EQ(endState.promptText.get(), nullptr);
}

// Releases at 3 and 4 seconds pin the end of the guard between them. The cases with a press or
// another button use 4 seconds as well, so they are refused for what they are and not for coming
// too early.
INSTANTIATE_TEST_SUITE_P(
    Clicks, EndStateClickTest,
    ::testing::Values(ClickCase{"LeftReleaseAtOnce", GLUT_LEFT_BUTTON, GLUT_UP, 0, false},
                      ClickCase{"LeftReleaseAfter1", GLUT_LEFT_BUTTON, GLUT_UP, 1, false},
                      ClickCase{"LeftReleaseAfter2", GLUT_LEFT_BUTTON, GLUT_UP, 2, false},
                      ClickCase{"LeftReleaseAfter3", GLUT_LEFT_BUTTON, GLUT_UP, 3, false},
                      ClickCase{"LeftReleaseAfter4", GLUT_LEFT_BUTTON, GLUT_UP, 4, true},
                      ClickCase{"LeftReleaseMuchLater", GLUT_LEFT_BUTTON, GLUT_UP, 600, true},
                      ClickCase{"LeftPressAfter4", GLUT_LEFT_BUTTON, GLUT_DOWN, 4, false},
                      ClickCase{"RightReleaseAfter4", GLUT_RIGHT_BUTTON, GLUT_UP, 4, false},
                      ClickCase{"MiddleReleaseAfter4", GLUT_MIDDLE_BUTTON, GLUT_UP, 4, false},
                      ClickCase{"RightPressAfter4", GLUT_RIGHT_BUTTON, GLUT_DOWN, 4, false}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

class EndStateGuardTest : public LiveModeTest, public ::testing::WithParamInterface<int> {};

// The prompt is what tells the player whether a click counts: drawn dimmed exactly while a
// release of the left button is ignored, and in full once it starts a game.
TEST_P(EndStateGuardTest, ThePromptIsDimmedExactlyWhileClicksAreIgnored) {
    const int over = kEnterSeconds + 40;
    loseTheLastLife(over);
    ASSERT_EQ(currentState, &endState);
    // The prompt's colour is set while drawing, so its alpha means something only after onDisplay;
    // the same call is repeated below once the clock has moved.
    endState.onDisplay();
    ASSERT_NE(endState.promptText.get(), nullptr);
    const float alphaAtOnce = endState.promptText->color.a;
    EXPECT_LT(alphaAtOnce, 1.0f) << "no click counts at once";

    FrameClock::seconds = over + GetParam();
    endState.onDisplay();
    const TextSprite& prompt = *endState.promptText;
    EXPECT_THAT(prompt.lines, ElementsAre("Click to play again"));
    // Must be read before the click: a click that counts leaves the screen and frees the prompt,
    // and the reference would then dangle.
    const bool dimmed = prompt.color.a < 1.0f;
    endState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
    const bool ignored = currentState == &endState;
    // Compares the two answers with each other and not with a fixed second, so the test holds for
    // another guard length too. At 3 seconds both are true, at 4 both are false.
    EXPECT_EQ(dimmed, ignored);
}

INSTANTIATE_TEST_SUITE_P(SecondsAfterGameOver, EndStateGuardTest,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 600));

// A still screen is drawn again only when asked; the end of the guard must ask for it, once,
// or the prompt would stay dimmed on a screen that takes clicks.
TEST_F(EndStateTest, TheEndOfTheGuardAsksForOneRedraw) {
    loseTheLastLife(kEnterSeconds);
    ASSERT_EQ(currentState, &endState);
    endState.onDisplay();
    int redrawsAsked = 0;
    // Walks ten seconds one at a time, as an idle loop would. If drawing did not settle the
    // screen, seconds 4 to 9 would all ask and the count would be 6 instead of 1.
    for (int second = kEnterSeconds; second < kEnterSeconds + 10; ++second) {
        FrameClock::seconds = second;
        if (!endState.isStill()) {
            ++redrawsAsked;
            // Taken before onDisplay, which overwrites the alpha; it proves the redraw was needed.
            const bool dimmedBefore = endState.promptText->color.a < 1.0f;
            endState.onDisplay();
            EXPECT_TRUE(dimmedBefore);
            EXPECT_FALSE(endState.promptText->color.a < 1.0f) << second;
            EXPECT_TRUE(endState.takesClicks()) << second;
        }
    }
    EXPECT_EQ(redrawsAsked, 1);
    EXPECT_TRUE(endState.isStill());
}

// Centred on the picture's label at the foot of the window, below the message.
TEST_F(EndStateTest, ThePromptLiesCentredBelowTheMessage) {
    changeState(&endState);
    const TextSprite& prompt = *endState.promptText;
    const TextSprite& message = *endState.messageText;
    const float width = prompt.width();
    EXPECT_GT(width, 0.0f);
    // position.x is the left edge and 0 the middle of the view, so a prompt 200 wide has to start
    // at -100.
    EXPECT_NEAR(prompt.position.x + width / 2.0f, 0.0f, 0.5f);
    // y grows upwards and position.y is the top of a text, so its lines are subtracted: one line
    // height for the prompt, and for the message as many as it has lines.
    const float baseline = prompt.position.y - prompt.lineSpacing * prompt.scale.y;
    const float messageBottom = message.position.y - static_cast<float>(message.lines.size()) *
                                                         message.lineSpacing * message.scale.y;
    EXPECT_LT(prompt.position.y, messageBottom);
    EXPECT_GT(baseline, -300.0f) << "inside the window";
    EXPECT_EQ(prompt.font, endState.font.get());
}

TEST_F(EndStateTest, PointerMotionAndKeysDoNothing) {
    loseTheLastLife(kEnterSeconds);
    // Ten seconds on, the guard is over, so input that does nothing here is ignored for its kind
    // and not for its time. As nothing was sorted, no name is being asked and the keys have no
    // entry to go to.
    FrameClock::seconds = kEnterSeconds + 10;
    endState.onMotion(10, 10);
    endState.onPassiveMotion(400, 300);
    endState.onKeyboard('a', 0, 0);
    endState.onKeyboard(' ', 0, 0);
    endState.onKeyboardUp('a', 0, 0);
    endState.onSpecial(GLUT_KEY_F1, 0, 0);
    endState.onSpecialUp(GLUT_KEY_F1, 0, 0);
    endState.onIdle();
    EXPECT_EQ(currentState, &endState);
    EXPECT_NE(endState.messageText.get(), nullptr);
}

TEST_F(EndStateTest, ASecondGameOverShowsTheSecondGamesCount) {
    liveMode.sortedCount = 3;
    loseTheLastLife(kEnterSeconds + 10);
    ASSERT_EQ(currentState, &endState);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 3", "pieces of mail", "New best: 3"));
    // Copied as a number because endState.font is null once the screen is left; it is compared
    // again after the second game over.
    const int firstListBase = endState.font->listBase;

    endState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
    ASSERT_EQ(currentState, &endState) << "too early";
    // The game ended at kEnterSeconds + 10, so this is 4 seconds later, the first whole second at
    // which a click counts.
    FrameClock::seconds = kEnterSeconds + 14;
    endState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
    ASSERT_EQ(currentState, &liveMode);
    // The font is the run's: the screen leaves its glyphs for the next game and game over.
    EXPECT_TRUE(glIsList(static_cast<GLuint>(firstListBase + 'G')));

    // Sorts five pieces, one a frame, with the clock standing still. A count carried over from the
    // first game would end at 8, not 5.
    for (int n = 0; n < 5; ++n) {
        addPiece(0, -150.0f, -260.0f);
        frame(kEnterSeconds + 14);
    }
    ASSERT_EQ(liveMode.sortedCount, 5);
    loseTheLastLife(kEnterSeconds + 20);
    ASSERT_EQ(currentState, &endState);
    EXPECT_THAT(linesOf(endState.messageText.get()),
                ElementsAre("Game Over", "You sorted 5", "pieces of mail", "New best: 5"));
    EXPECT_EQ(endState.enteredAt, static_cast<float>(kEnterSeconds + 20));
    EXPECT_EQ(endState.font->listBase, firstListBase) << "no font built again";
}

// Light pixels on the picture's dark label, where the prompt is written.
int lightPixelsOnTheLabel() {
    // Looks at 320 by 24 positions, 7680 in all, in view coordinates with the origin in the
    // middle. A pixel is light when red and green are both above 190; blue does not matter.
    int light = 0;
    for (int y = -284; y < -260; ++y) {
        for (int x = -160; x < 160; ++x) {
            const std::array<int, 3> p = pixelAt(x, y);
            light += p[0] > 190 && p[1] > 190 ? 1 : 0;
        }
    }
    return light;
}

// What the player sees: the words stand out from the label only once a click counts.
TEST_F(EndStateTest, ThePromptStandsOutOnlyOnceAClickCounts) {
    loseTheLastLife(kEnterSeconds);
    ASSERT_EQ(currentState, &endState);
    glClear(GL_COLOR_BUFFER_BIT);
    endState.onDisplay();
    EXPECT_EQ(lightPixelsOnTheLabel(), 0);

    FrameClock::seconds = kEnterSeconds + 5;
    ASSERT_TRUE(endState.takesClicks());
    // Cleared again so that the second count comes from this drawing alone.
    glClear(GL_COLOR_BUFFER_BIT);
    endState.onDisplay();
    EXPECT_GT(lightPixelsOnTheLabel(), 500);
}

// The texts go; the font is the run's, written with by the live game too, and stays.
TEST_F(EndStateTest, LeaveFreesTheMessageAndKeepsTheRunsFont) {
    changeState(&endState);
    ASSERT_EQ(endState.font, liveMode.runFont());
    // The list base and the texture are copied out now, since leave sets endState.font to null and
    // they could not be reached through it afterwards.
    const int listBase = endState.font->listBase;
    const GLuint firstTexture = endState.font->textures['G'];
    ASSERT_TRUE(glIsList(static_cast<GLuint>(listBase + 'G')));

    EXPECT_TRUE(endState.leave(&liveMode));

    EXPECT_EQ(endState.font.get(), nullptr);
    EXPECT_EQ(endState.messageText.get(), nullptr);
    EXPECT_EQ(endState.promptText.get(), nullptr);
    // One display list per character code, at listBase plus the code, so 'G' is at listBase + 71.
    // All 128 are checked, because freeing just part of the range would break some letters of the
    // next text.
    for (int c = 0; c < 128; ++c) {
        EXPECT_TRUE(glIsList(static_cast<GLuint>(listBase + c))) << c;
    }
    EXPECT_TRUE(glIsTexture(firstTexture));
    EXPECT_EQ(liveMode.runFont()->listBase, listBase);
    // The picture stays with its texture until the next enter.
    EXPECT_EQ(endState.sprite.texture, TextureCache::acquire("./img/end.jpg"));
    // leave was called by hand while currentState still pointed at this screen; clearing it keeps
    // a screen already left from standing as the current mode.
    currentState = nullptr;
}

TEST_F(EndStateTest, DrawsThePictureThenTheMessageAndThePromptOverIt) {
    changeState(&endState);
    // Picture and message get a colour of their own before drawing, so each polygon drawn can be
    // traced to its owner. The prompt would lose such a colour in onDisplay, so the screen is
    // drawn once and the colour it ended up with is named instead.
    ColourTags tags;
    tags.tag(endState.sprite, "picture");
    tags.tag(*endState.messageText, "message");
    // The screen sets the prompt's colour as it draws it, dimmed or not.
    endState.onDisplay();
    tags.name(endState.promptText->color, "prompt");

    const auto drawn = polygonColours([] { endState.onDisplay(); });

    // The names stand in the order they were given, picture, message, prompt, so equality checks
    // the drawing order as well as that nothing is missing.
    EXPECT_EQ(tags.runsOf(drawn), tags.names());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
