#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "live_mode_test_support.h"

// Every C++ allocation of this test process is counted, so what the game's own code keeps
// shows apart from what the GL driver keeps in its C heap.
namespace {
std::atomic<long> liveAllocations{0};

void* countedAllocation(std::size_t size) noexcept {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr) {
        liveAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    return p;
}
}  // namespace

void* operator new(std::size_t size) {
    void* p = countedAllocation(size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}
void operator delete(void* p) noexcept {
    if (p != nullptr) {
        liveAllocations.fetch_sub(1, std::memory_order_relaxed);
        std::free(p);
    }
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}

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
        const int fontAlive = survivors(liveFont);
        ASSERT_GT(fontAlive, 128);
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
        // One font for the whole run: the game-over screen writes with the game's.
        EXPECT_EQ(survivors(liveFont), fontAlive) << "the run's font was freed with the game";
        ASSERT_EQ(endState.font, liveMode.runFont());

        const FontNames endFont = namesOf(*endState.font);
        drawFrame(endState);
        FrameClock::seconds = start + 17;
        endState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
        ASSERT_EQ(currentState, &liveMode);
        EXPECT_EQ(survivors(endFont), fontAlive) << "the run's font was freed with the screen";
        EXPECT_EQ(liveMode.font, liveMode.runFont());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
};

TEST_F(LiveModeCycleTest, AHundredGamesLeaveNothingBehind) {
    // The first games load every picture into the cache and warm up the driver.
    for (int game = 0; game < 3; ++game) {
        playOneGame();
    }
    const long allocationsBefore = liveAllocations.load();
    const size_t heapBefore = heapInUse();

    for (int game = 0; game < 100; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        playOneGame();
        if (HasFatalFailure()) {
            return;
        }
    }

    const long allocationsAfter = liveAllocations.load();
    const size_t heapAfter = heapInUse();
    std::printf(
        "C++ allocations alive: %ld before, %ld after; heap in use: %zu before, %zu after\n",
        allocationsBefore, allocationsAfter, heapBefore, heapAfter);
    // A leaked box, ramp, text or font would leave at least one allocation per game.
    EXPECT_LT(allocationsAfter - allocationsBefore, 10);
    // The driver's own tables grow now and then by a megabyte or so as names are handed out;
    // a font whose glyph textures were never deleted would keep megabytes per game.
    const long growth = static_cast<long>(heapAfter) - static_cast<long>(heapBefore);
    EXPECT_LT(growth, 16L * 1024 * 1024);
}

}  // namespace
