#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "live_mode_test_support.h"

namespace {

using live_mode_test::addPiece;
using live_mode_test::frame;
using live_mode_test::LiveModeTest;

// What a font owns in OpenGL, read before the font goes.
struct FontNames {
    int listBase = 0;
    std::vector<GLuint> textures;
};

FontNames namesOf(const Font& font) {
    return FontNames{font.listBase,
                     std::vector<GLuint>(font.textures.get(), font.textures.get() + 128)};
}

// Count of the font's lists and textures that still exist.
int survivors(const FontNames& names) {
    int alive = 0;
    for (int c = 0; c < 128; ++c) {
        alive += glIsList(static_cast<GLuint>(names.listBase + c)) ? 1 : 0;
        alive += glIsTexture(names.textures[static_cast<size_t>(c)]) ? 1 : 0;
    }
    return alive;
}

size_t heapInUse() {
    return mallinfo2().uordblks;
}

// As the display callback does it: the driver frees the memory of deleted textures only
// once the frames that used them are finished, which the buffer swap brings about.
void drawFrame(State& mode) {
    glClear(GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    mode.onDisplay();
    glPopMatrix();
    glFinish();
}

class LiveModeCycleTest : public LiveModeTest {
protected:
    // One whole game as a player makes it, from the frame after enter to the game-over screen
    // and the click that starts the next game: pieces spawn, fall and are scored, ramps are
    // switched, the field is drawn, and the last life is lost with pieces still in play.
    void playOneGame() {
        ASSERT_EQ(currentState, &liveMode);
        const FontNames liveFont = namesOf(*liveMode.font);
        const int start = FrameClock::seconds;
        liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 420, 317);
        liveMode.onMouse(GLUT_RIGHT_BUTTON, GLUT_UP, 650, 437);
        liveMode.onPassiveMotion(101, 186);
        for (int f = 0; f < 60; ++f) {
            frame(start + f / 5, 0.03f);
        }
        addPiece(0, -150.0f, -260.0f);
        addPiece(2, 0.0f, -260.0f);
        frame(start + 12, 0.03f);
        drawFrame(liveMode);
        ASSERT_GE(liveMode.boxes.size(), 2u) << "pieces should still be in play";

        liveMode.lives = 1;
        addPiece(1, 200.0f, -260.0f);
        frame(start + 13, 0.03f);
        ASSERT_EQ(currentState, &endState);
        EXPECT_EQ(survivors(liveFont), 0) << "the live game's font outlived it";

        const FontNames endFont = namesOf(*endState.font);
        drawFrame(endState);
        FrameClock::seconds = start + 17;
        endState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
        ASSERT_EQ(currentState, &liveMode);
        EXPECT_EQ(survivors(endFont), 0) << "the game-over font outlived its screen";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
};

TEST_F(LiveModeCycleTest, AHundredGamesLeaveNothingBehind) {
    // The first games load every picture into the cache and warm up the driver.
    for (int game = 0; game < 3; ++game) {
        playOneGame();
    }
    const size_t heapBefore = heapInUse();

    for (int game = 0; game < 100; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        playOneGame();
        if (HasFatalFailure()) {
            return;
        }
    }

    const size_t heapAfter = heapInUse();
    const long growth = static_cast<long>(heapAfter) - static_cast<long>(heapBefore);
    std::printf("heap in use: %zu before, %zu after\n", heapBefore, heapAfter);
    // One leaked game would be its 40 ramps and several boxes, some kilobytes; a leaked font
    // would hold 128 glyph textures. A hundred of either is far above this.
    EXPECT_LT(growth, 64 * 1024);
}

}  // namespace
