#include "render/backdrop.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "picture_test_files.h"
#include "render/overlay.h"
#include "render/texture.h"
#include "render/texture_cache.h"
#include "support/capture_stdout.h"
#include "support/gl_readback.h"
#include "support/gl_test_context.h"

namespace {

using Rgb = std::array<int, 3>;

// The slack of 2 allows for rounding: a clear colour of 0.5 is 127.5 of 255 and may read back as
// 127 or 128.
void expectNear(const Rgb& got, const Rgb& want, const char* where) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got[i], want[i], 2) << where << " channel " << i;
    }
}

// The GL state that the sprites' caches describe, and the matrices around a frame.
struct DrawState {
    bool texturing;
    GLint binding;
    bool blending;
    GLint matrixMode;
    GLint modelviewDepth;
    GLint projectionDepth;
    GLint textureDepth;
    GLint envMode;
    GLint activeUnit;

    static DrawState now() {
        GLint envMode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
        // The values must stand in the order of the fields: most are GLint, so two swapped ones
        // would still compile.
        return {glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, glInteger(GL_TEXTURE_BINDING_2D),
                glIsEnabled(GL_BLEND) == GL_TRUE,      glInteger(GL_MATRIX_MODE),
                glInteger(GL_MODELVIEW_STACK_DEPTH),   glInteger(GL_PROJECTION_STACK_DEPTH),
                glInteger(GL_TEXTURE_STACK_DEPTH),     envMode,
                glInteger(GL_ACTIVE_TEXTURE)};
    }
    // Written out by hand, so a field added above is compared only once it is added here too.
    bool operator==(const DrawState& o) const {
        return texturing == o.texturing && binding == o.binding && blending == o.blending &&
               matrixMode == o.matrixMode && modelviewDepth == o.modelviewDepth &&
               projectionDepth == o.projectionDepth && textureDepth == o.textureDepth &&
               envMode == o.envMode && activeUnit == o.activeUnit;
    }
};

// Left half red, right half a picture whose lower half is clear: over grey, red | blue/grey.
class BackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGLContext();
        CaptureStdout quiet;
        std::vector<picture_files::Rgba> texels = picture_files::solid(4, 4, picture_files::kBlue);
        // Texels 8 to 15 are the last two rows of four, which appear in the lower half on screen.
        for (int i = 8; i < 16; ++i) {
            texels[static_cast<size_t>(i)].a = 0;
        }
        picture = TextureCache::acquire(
            dir.write("half.png", picture_files::png(4, 4, texels, true)).c_str());
        ASSERT_GT(picture->id, 0);

        // Built again now that there is a context to build the quad in.
        left = Sprite();
        right = Sprite();
        // 400 wide around x = -200 reaches from -400 to 0, where the other sprite begins, so
        // together they fill the window.
        left.scale = {400.0f, 600.0f, 1.0f};
        left.position = {-200.0f, 0.0f, 0.0f};
        left.color = {1.0f, 0.0f, 0.0f, 1.0f};
        right.scale = {400.0f, 600.0f, 1.0f};
        right.position = {200.0f, 0.0f, 0.0f};
        right.texture = picture;
        sprites = {&left, &right};

        glViewport(0, 0, 800, 600);
        glMatrixMode(GL_MODELVIEW);
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void TearDown() override { backdrop.forget(); }

    // A cleared frame with the backdrop drawn; true when it came from the picture.
    bool frame() {
        // Without the clear, a draw that did nothing would still pass on the pixels of the frame
        // before.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        backdrop.draw(sprites);
        return backdrop.drewPicture();
    }

    void expectTheSprites(const char* where) {
        expectNear(pixelAt(-200, 100), {255, 0, 0}, where);
        expectNear(pixelAt(200, 100), {0, 0, 255}, where);
        // This point lies in the picture's clear half, so the grey behind it must show through.
        expectNear(pixelAt(200, -100), {128, 128, 128}, where);
    }

    TempDir dir;
    Texture* picture = nullptr;
    Sprite left;
    Sprite right;
    // Holds pointers to the two sprites above, so a test that changes one changes what the
    // backdrop is given next.
    std::vector<Sprite*> sprites;
    Backdrop backdrop;
};

TEST_F(BackdropTest, LaterFramesUseThePictureAndLookTheSame) {
    EXPECT_FALSE(frame());
    expectTheSprites("first frame");
    EXPECT_TRUE(frame());
    expectTheSprites("from the picture");
    // Showing the picture must not itself count as a change.
    EXPECT_TRUE(frame());
}

std::vector<unsigned char> windowPixels() {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(800 * 600 * 3));
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// The picture is copied out and back as rows of pixels: a row or column out of place, or a
// picture upside down, shows in the whole window, both in a full view and in one set off the
// corner (as in full screen, where the view is letterboxed).
TEST_F(BackdropTest, ThePictureMatchesTheSpritesToThePixel) {
    const std::vector<std::array<GLint, 4>> viewports = {{0, 0, 800, 600}, {120, 70, 500, 400}};
    for (const auto& viewport : viewports) {
        SCOPED_TRACE(viewport[0]);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        ASSERT_FALSE(frame());
        const std::vector<unsigned char> drawn = windowPixels();
        ASSERT_TRUE(frame());
        // Exact, without the slack of expectNear, and over the whole window, so pixels outside the
        // viewport must match too.
        EXPECT_TRUE(windowPixels() == drawn);
    }
    glViewport(0, 0, 800, 600);
}

// A field like the game's: an opaque ground, a grid of half-clear cells a little larger than
// their pitch so that neighbours overlap, a glow that comes and goes under one cell, and a
// half-clear cover over all. Only the changed cells are drawn again, and the window must
// still be what drawing every sprite in turn gives, to the pixel, after each change and in
// the frame after it, in a full view and in one set off the corner.
class BackdropGridTest : public BackdropTest {
protected:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 5;
    static constexpr std::size_t kCells = 40;
    static constexpr float kPitch = 75.0f;
    static constexpr float kSpan = 77.0f;

    void SetUp() override {
        BackdropTest::SetUp();
        ground = Sprite();
        ground.scale = {800.0f, 600.0f, 1.0f};
        ground.color = {0.2f, 0.6f, 0.3f, 1.0f};
        ground.blend = false;
        cover = Sprite();
        cover.scale = {800.0f, 600.0f, 1.0f};
        cover.texture = picture;
        cover.color = {1.0f, 1.0f, 1.0f, 0.5f};
        glow = Sprite();
        glow.color = {1.0f, 1.0f, 0.4f, 0.6f};
        cells.assign(kCells, Sprite());
        for (int i = 0; i < kColumns * kRows; ++i) {
            Sprite& cell = cells[static_cast<std::size_t>(i)];
            const int row = i / kColumns;
            const int column = i % kColumns;
            cell.position = {-262.5f + kPitch * static_cast<float>(column),
                             150.0f - kPitch * static_cast<float>(row), 0.0f};
            cell.scale = {kSpan, kSpan, 1.0f};
            cell.texture = picture;
            cell.angle = i % 2 == 0 ? 0.0f : 180.0f;
        }
        glowAt(-1);
    }

    // The sprites in drawing order, the glow under cell `lit` (none for -1).
    void glowAt(int lit) {
        sprites = {&ground};
        if (lit >= 0) {
            glow.position = cells[static_cast<std::size_t>(lit)].position;
            glow.scale = {kSpan, kSpan, 1.0f};
            sprites.push_back(&glow);
        }
        for (Sprite& cell : cells) {
            sprites.push_back(&cell);
        }
        sprites.push_back(&cover);
    }

    std::vector<unsigned char> drawnInTurn() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (Sprite* sprite : sprites) {
            sprite->draw();
        }
        return windowPixels();
    }

    Sprite ground;
    Sprite cover;
    Sprite glow;
    std::vector<Sprite> cells;
};

TEST_F(BackdropGridTest, RedrawnCellsMatchEverySpriteDrawnInTurn) {
    struct Step {
        const char* what;
        int lit;        // where the glow is after the step, -1 for nowhere
        int switched;   // the cell turned over, -1 for none
        int lightened;  // the cell whose colour changes, -1 for none
    };
    const std::vector<Step> steps = {
        {"glow on an inner cell", 11, -1, 11},
        {"glow on to its neighbour", 12, -1, 12},
        {"glow gone", -1, -1, -1},
        {"top-left corner lit", 0, -1, 0},
        {"top-right corner switched under the glow", 0, 7, -1},
        {"bottom-left corner lit", 32, -1, 32},
        {"bottom-right corner switched", 32, 39, -1},
        {"two overlapping neighbours switched", 32, 20, -1},
        {"lit far away", 28, 21, 28},
        {"left edge switched", -1, 24, -1},
    };
    const std::vector<std::array<GLint, 4>> viewports = {{0, 0, 800, 600}, {120, 70, 500, 400}};
    for (const auto& viewport : viewports) {
        SCOPED_TRACE(viewport[0]);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        backdrop.forget();
        ASSERT_FALSE(frame());
        ASSERT_TRUE(frame());
        const long whole = static_cast<long>(viewport[2]) * viewport[3];
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            for (Sprite& cell : cells) {
                cell.color = {1.0f, 1.0f, 1.0f, 1.0f};
            }
            if (step.lightened >= 0) {
                cells[static_cast<std::size_t>(step.lightened)].color = {1.0f, 0.8f, 0.8f, 1.0f};
            }
            if (step.switched >= 0) {
                Sprite& cell = cells[static_cast<std::size_t>(step.switched)];
                cell.angle = cell.angle == 0.0f ? 90.0f : 0.0f;
                if (step.switched == 20) {
                    cells[21].angle = cells[21].angle == 0.0f ? 270.0f : 0.0f;
                }
            }
            glowAt(step.lit);
            EXPECT_FALSE(frame());
            EXPECT_GT(backdrop.redrawnPixels(), 0);
            EXPECT_LT(backdrop.redrawnPixels(), whole / 4) << "more than the changed cells";
            const std::vector<unsigned char> redrawn = windowPixels();
            ASSERT_TRUE(frame());
            const std::vector<unsigned char> copied = windowPixels();
            const std::vector<unsigned char> want = drawnInTurn();
            EXPECT_TRUE(redrawn == want) << "the frame that drew the cells again";
            EXPECT_TRUE(copied == want) << "the frame after, from the picture";
        }
    }
    glViewport(0, 0, 800, 600);
}

// A switch draws no more than the switched cell's square, and a glow no more than its cell's
// and the lit cell's, with a couple of pixels to spare around them.
TEST_F(BackdropGridTest, AChangeRedrawsOnlyItsCell) {
    frame();
    ASSERT_TRUE(frame());
    const long square = static_cast<long>(kSpan + 6.0f) * static_cast<long>(kSpan + 6.0f);
    cells[9].angle = 90.0f;
    EXPECT_FALSE(frame());
    EXPECT_GT(backdrop.redrawnPixels(), 0);
    EXPECT_LE(backdrop.redrawnPixels(), square) << "a switch";
    glowAt(9);
    EXPECT_FALSE(frame());
    EXPECT_GT(backdrop.redrawnPixels(), 0);
    EXPECT_LE(backdrop.redrawnPixels(), square) << "the glow coming";
    EXPECT_TRUE(frame());
    EXPECT_EQ(backdrop.redrawnPixels(), 0) << "a copy draws nothing again";
}

// A change too large for a part, or one whose pixels cannot be told, draws everything.
TEST_F(BackdropGridTest, WideOrUnknownChangesDrawEverything) {
    frame();
    ASSERT_TRUE(frame());
    ground.color.r = 0.9f;
    EXPECT_FALSE(frame());
    EXPECT_EQ(backdrop.redrawnPixels(), 0) << "the whole ground";
    ASSERT_TRUE(frame());
    cells[3].displayList = static_cast<int>(glGenLists(1));
    glNewList(static_cast<GLuint>(cells[3].displayList), GL_COMPILE);
    glCallList(static_cast<GLuint>(unitQuadList));
    glEndList();
    EXPECT_FALSE(frame());
    EXPECT_EQ(backdrop.redrawnPixels(), 0) << "a list of its own";
    EXPECT_TRUE(windowPixels() == drawnInTurn());
    glDeleteLists(static_cast<GLuint>(cells[3].displayList), 1);
    cells[3].displayList = unitQuadList;
}

TEST_F(BackdropTest, AnyChangeToASpriteTakesANewPicture) {
    struct Change {
        const char* what;
        void (*apply)(Sprite& s);
    };
    // Each entry changes one field of the right sprite. Texture offset and scale change while
    // texTransform is still off, and must count all the same.
    const std::vector<Change> changes = {
        {"position", [](Sprite& s) { s.position.x += 1.0f; }},
        {"pivot", [](Sprite& s) { s.pivot.y = 2.0f; }},
        {"scale", [](Sprite& s) { s.scale.x = 10.0f; }},
        {"angle", [](Sprite& s) { s.angle = 5.0f; }},
        {"colour", [](Sprite& s) { s.color.g = 0.5f; }},
        {"blend", [](Sprite& s) { s.blend = !s.blend; }},
        {"texture", [](Sprite& s) { s.texture = nullptr; }},
        {"texture transform", [](Sprite& s) { s.texTransform = true; }},
        {"texture offset", [](Sprite& s) { s.texOffset.u = 0.5f; }},
        {"texture scale", [](Sprite& s) { s.texScale.v = 2.0f; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const Sprite saved = right;
        // Not checked: it only takes the picture that the next call must use. From the second
        // round on, restoring the sprite below has already made the old picture stale.
        frame();
        ASSERT_TRUE(frame());
        change.apply(right);
        EXPECT_FALSE(frame());
        EXPECT_TRUE(frame());
        right = saved;
    }
}

// Looks at the pixels, where the test above asks only whether the picture was used: a stale one
// would still be red here.
TEST_F(BackdropTest, AChangedSpriteShowsInTheNextFrame) {
    frame();
    frame();
    left.color = {0.0f, 1.0f, 0.0f, 1.0f};
    frame();
    expectNear(pixelAt(-200, 100), {0, 255, 0}, "drawn anew");
    frame();
    expectNear(pixelAt(-200, 100), {0, 255, 0}, "from the new picture");
}

TEST_F(BackdropTest, ViewportViewAndSpriteListAllCount) {
    frame();
    ASSERT_TRUE(frame());

    glViewport(0, 0, 400, 300);
    EXPECT_FALSE(frame()) << "smaller viewport";
    EXPECT_TRUE(frame());
    glViewport(0, 0, 800, 600);
    // Returning to the first viewport does not bring its picture back, because the smaller view's
    // picture has replaced it.
    EXPECT_FALSE(frame()) << "viewport back";

    glPushMatrix();
    glTranslatef(1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(frame()) << "moved view";
    EXPECT_TRUE(frame());
    glPopMatrix();
    EXPECT_FALSE(frame()) << "view back";

    sprites.pop_back();
    EXPECT_FALSE(frame()) << "one sprite fewer";
    EXPECT_TRUE(frame());

    // Nothing else changes before the next frame, so only this call can make it draw the sprites
    // again.
    backdrop.forget();
    EXPECT_FALSE(frame()) << "after forget";
}

TEST_F(BackdropTest, LeavesTheDrawStateAsTheSpritesLeftIt) {
    frame();
    // Taken after the sprites were drawn, since the picture stands in for that pass and must leave
    // the same state behind.
    const DrawState drawnOneByOne = DrawState::now();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(DrawState::now() == drawnOneByOne);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A picture laid over a sprite looks like the picture drawn after it.
TEST_F(BackdropTest, OverlayMixesThePictureInByItsAlpha) {
    Sprite cover;
    cover.scale = {800.0f, 600.0f, 1.0f};
    cover.texture = picture;
    ASSERT_TRUE(canOverlay(cover));

    Sprite under;
    under.scale = {600.0f, 400.0f, 1.0f};
    under.color = {1.0f, 0.0f, 0.0f, 1.0f};
    const DrawState before = DrawState::now();
    // The cover is never drawn itself: its picture is mixed in while the sprite between these two
    // calls is drawn.
    beginOverlay(cover);
    under.draw();
    endOverlay();

    expectNear(pixelAt(0, 100), {0, 0, 255}, "under the picture's blue half");
    expectNear(pixelAt(0, -100), {255, 0, 0}, "under its clear half");
    // The sprite ends at x = 300, so 350 stays grey although the cover is blue there: an overlay
    // touches only what the sprite covers.
    expectNear(pixelAt(350, 100), {128, 128, 128}, "beside the sprite");
    const DrawState after = DrawState::now();
    EXPECT_EQ(after.envMode, before.envMode);
    EXPECT_EQ(after.activeUnit, GL_TEXTURE0);
    // glIsEnabled answers for the active texture unit, so the test switches to unit 1 to look for
    // leftovers and then back.
    glActiveTexture(GL_TEXTURE1);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BackdropTest, OnlyTexturedWhiteBlendedPicturesCanBeLaidOver) {
    Sprite cover;
    cover.texture = picture;
    EXPECT_TRUE(canOverlay(cover));
    // Each copy below differs from the accepted cover in one property, so a refusal can only come
    // from that one.
    Sprite tinted = cover;
    tinted.color.b = 0.5f;
    EXPECT_FALSE(canOverlay(tinted));
    Sprite unblended = cover;
    unblended.blend = false;
    EXPECT_FALSE(canOverlay(unblended));
    Sprite moving = cover;
    moving.texTransform = true;
    EXPECT_FALSE(canOverlay(moving));
    Sprite bare;
    EXPECT_FALSE(canOverlay(bare));
}

}  // namespace
