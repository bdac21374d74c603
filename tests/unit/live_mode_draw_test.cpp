// The live game draws its still parts from one picture and lays the bins over the mail as it
// goes; every frame must look as if each sprite had been drawn in turn.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "live_mode_test_support.h"
#include "render/camera.h"

namespace {

using live_mode_test::addPiece;
using live_mode_test::LiveModeTest;

// Pixels as glReadPixels hands them over: three bytes each with no padding between rows, the
// bottom row first.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

Frame readFrame(int width, int height) {
    Frame frame{width, height, std::vector<unsigned char>(static_cast<size_t>(width * height * 3))};
    // The frame is read from the back buffer because the tests never swap; the finish makes sure
    // all drawing has landed there first.
    glFinish();
    glReadBuffer(GL_BACK);
    // The default alignment of 4 pads any row whose byte length is not a multiple of 4, and the
    // buffer has room for exactly width * height * 3 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());
    return frame;
}

// Pixels whose channels differ by more than a rounding step (or by any, with no tolerance),
// described for the failure.
std::string differences(const Frame& want, const Frame& got, int tolerance = 2) {
    int count = 0;
    std::string first;
    for (size_t i = 0; i < want.rgb.size(); ++i) {
        if (std::abs(want.rgb[i] - got.rgb[i]) > tolerance) {
            if (count++ == 0) {
                const size_t pixel = i / 3;
                first = " first at x " + std::to_string(pixel % static_cast<size_t>(want.width)) +
                        " y " + std::to_string(pixel / static_cast<size_t>(want.width)) + ": " +
                        std::to_string(want.rgb[i]) + " wanted, " + std::to_string(got.rgb[i]);
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " channels differ;" + first;
}

class LiveDrawTest : public LiveModeTest {
protected:
    void SetUp() override {
        LiveModeTest::SetUp();
        mainCamera.z = -50.0f;
        mainCamera.perspective = false;
        reshapeTo(800, 600);
        // These cover all five rows of the grid and both slopes.
        for (int i : {0, 3, 9, 10, 17, 22, 30, 31, 38}) {
            liveMode.ramps[static_cast<size_t>(i)]->setActive(true);
        }
        // Mail in the open, on ramps, overlapping, under the shelves and in the bins.
        addPiece(0, -200.0f, 100.0f).angle = 30.0f;
        addPiece(1, -180.0f, 110.0f).angle = -15.0f;
        addPiece(2, 37.5f, 45.0f);
        addPiece(0, -385.0f, 0.0f).angle = 80.0f;
        addPiece(1, 390.0f, -120.0f);
        // Later tests pick mail by its place in this order: this piece is boxes[5] and the next
        // one boxes[6].
        addPiece(2, 200.0f, -270.0f).angle = 45.0f;
        addPiece(0, -5.0f, -285.0f);
        addPiece(1, 0.0f, 290.0f).angle = 170.0f;
        liveMode.sortedText->formatText("%d Sorted", 12);
    }
    void TearDown() override {
        // The camera is shared by all tests, so a test that ended at 400 by 300 would hand that
        // size to the next one.
        reshapeTo(800, 600);
        LiveModeTest::TearDown();
    }

    // Keeps the size that endFrame reads back in step with the camera; reshaping the camera
    // directly would compare the wrong area.
    void reshapeTo(int width, int height) {
        mainCamera.reshape(width, height);
        width_ = width;
        height_ = height;
    }

    // Each sprite drawn in turn, as the frame must look. The glow is where the game's last
    // frame put it.
    Frame drawnInTurn() {
        beginFrame();
        liveMode.background.draw();
        if (liveMode.highlightedRamp >= 0) {
            liveMode.rampGlow.draw();
        }
        for (const auto& ramp : liveMode.ramps) {
            ramp->draw();
        }
        for (const auto& box : liveMode.boxes) {
            box->draw();
        }
        liveMode.foreground.draw();
        if (liveMode.cursorShown && !liveMode.paused) {
            liveMode.drawCursor();
        }
        liveMode.livesText->draw();
        liveMode.sortedText->draw();
        liveMode.bestText->draw();
        liveMode.drawSigns();
        if (liveMode.paused) {
            liveMode.pauseShade.draw();
            liveMode.pausedText->draw();
            liveMode.resumeText->draw();
        }
        return endFrame();
    }

    Frame drawnByTheGame() {
        beginFrame();
        liveMode.onDisplay();
        return endFrame();
    }

    void beginFrame() {
        // Both ways start from the same grey, so pixels left over from the frame before cannot
        // pass for a match.
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // endFrame pops this matrix, so the two must be called in pairs.
        glPushMatrix();
    }
    Frame endFrame() {
        glPopMatrix();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return readFrame(width_, height_);
    }

    // The game's frames, the first one and the ones that reuse its picture, look as drawn
    // in turn.
    void expectFramesLookDrawnInTurn(const std::string& when) {
        // The game draws first because its frame places the glow that drawnInTurn then reuses.
        const Frame first = drawnByTheGame();
        const Frame want = drawnInTurn();
        EXPECT_EQ(differences(want, first), "") << when << ", first frame";
        for (int i = 1; i < 3; ++i) {
            EXPECT_EQ(differences(want, drawnByTheGame()), "") << when << ", frame " << i;
        }
    }

    int width_ = 800;
    int height_ = 600;
};

TEST_F(LiveDrawTest, FramesLookAsIfEverySpriteWereDrawnInTurn) {
    expectFramesLookDrawnInTurn("as set up");
}

TEST_F(LiveDrawTest, MovingMailIsDrawnWhereItIsNow) {
    expectFramesLookDrawnInTurn("before");
    // The check above has left a picture behind, so mail wrongly kept in it would now show at its
    // old place.
    liveMode.boxes[0]->position.y -= 40.0f;
    liveMode.boxes[5]->angle += 20.0f;
    addPiece(2, -300.0f, -280.0f);
    // Erasing moves every later piece down one index, so it comes after the changes made by index.
    liveMode.boxes.erase(liveMode.boxes.begin() + 2);
    expectFramesLookDrawnInTurn("after the mail moved");
}

TEST_F(LiveDrawTest, SwitchedAndHighlightedRampsShowAtOnce) {
    expectFramesLookDrawnInTurn("before");
    // Ramp 3 was on and ramp 4 off, so the picture has to follow a change in each direction.
    liveMode.ramps[3]->setActive(false);
    liveMode.ramps[4]->setActive(true);
    expectFramesLookDrawnInTurn("after switching two ramps");
    liveMode.onPassiveMotion(101, 186);
    ASSERT_GE(liveMode.highlightedRamp, 0);
    expectFramesLookDrawnInTurn("with a ramp highlighted");
    // The window's corner lies outside the grid, so nothing is picked and the glow must go.
    liveMode.onPassiveMotion(0, 0);
    expectFramesLookDrawnInTurn("with the highlight gone");
}

// Without mail the frame is the still layers' picture and the counters: a glow or a switch
// draws only its cells into the picture again, and the frame must be exactly what drawing
// every sprite in turn gives. Cells at the grid's corners and edges, and neighbours whose
// pictures overlap, in turn; the glow goes from cell to cell and away.
TEST_F(LiveDrawTest, GlowsAndSwitchesAcrossTheGridAreExactlyAsDrawnInTurn) {
    liveMode.boxes.clear();
    const auto expectExact = [this](const std::string& when) {
        const Frame got = drawnByTheGame();
        EXPECT_EQ(differences(drawnInTurn(), got, 0), "") << when;
        EXPECT_EQ(differences(drawnInTurn(), drawnByTheGame(), 0), "") << when << ", next frame";
    };
    expectExact("before");
    for (const int cell : {0, 7, 32, 39, 19, 20, 27, 35, 8}) {
        const std::string where = "cell " + std::to_string(cell);
        const Line& ramp = *liveMode.ramps[static_cast<size_t>(cell)];
        liveMode.onPassiveMotion(static_cast<int>(ramp.position.x) + 400,
                                 300 - static_cast<int>(ramp.position.y));
        ASSERT_EQ(liveMode.highlightedRamp, cell) << where;
        expectExact(where + " lit");
        liveMode.switchRamp(static_cast<size_t>(cell));
        expectExact(where + " switched");
    }
    liveMode.onPassiveMotion(0, 0);
    expectExact("with the glow gone");
}

TEST_F(LiveDrawTest, ThePauseScreenLiesOverTheField) {
    liveMode.setPaused(true);
    expectFramesLookDrawnInTurn("paused");
    liveMode.setPaused(false);
    expectFramesLookDrawnInTurn("going on");
}

TEST_F(LiveDrawTest, ANewWindowSizeGivesANewPicture) {
    expectFramesLookDrawnInTurn("at 800 by 600");
    reshapeTo(640, 480);
    expectFramesLookDrawnInTurn("at 640 by 480");
    reshapeTo(400, 300);
    expectFramesLookDrawnInTurn("at 400 by 300");
}

TEST_F(LiveDrawTest, TranslucentMailIsDrawnUnderTheBins) {
    // Translucent mail needs the bins drawn after it, while opaque mail is drawn after them, so
    // going to half and back crosses between both orders.
    liveMode.boxes[6]->color.a = 0.5f;
    expectFramesLookDrawnInTurn("with half-transparent mail in a bin");
    liveMode.boxes[6]->color.a = 1.0f;
    expectFramesLookDrawnInTurn("once it is opaque again");
}

TEST_F(LiveDrawTest, ANewGameStartsFromItsOwnPicture) {
    expectFramesLookDrawnInTurn("first game");
    liveMode.leave(nullptr);
    liveMode.enter(nullptr);
    // The first field had nine ramps on; here only ramp 12 is, so a picture kept from the first
    // game would differ plainly.
    liveMode.ramps[12]->setActive(true);
    addPiece(1, 100.0f, 0.0f);
    expectFramesLookDrawnInTurn("second game");
}

}  // namespace
