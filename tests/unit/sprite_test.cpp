/*
 * Draws sprites into a real GL context and checks the pixels, the GL state and the cached copies
 * of that state (boundTextureId, blendEnabled, unitQuadList) against each other. A sprite skips GL
 * calls when the cached value already matches, so several tests change GL behind the cache to see
 * whether a call was made. The first test needs a process without a context; the SpriteTest
 * fixture creates one and puts GL and the cached values back in step before each of its tests.
 * Coordinates are window units with the origin in the middle, 800 wide and 600 high.
 */
#include "render/sprite.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "modes/instances.h"
#include "picture_test_files.h"
#include "render/gl_context.h"
#include "render/texture.h"
#include "render/texture_cache.h"
#include "support/capture_stdout.h"
#include "support/gl_readback.h"
#include "support/gl_test_context.h"
#include "support/value_printers.h"

namespace {

using Matrix = std::array<float, 16>;  // column-major
using Rgb = std::array<int, 3>;

// What a cleared pixel that nothing drew over reads as: half of 255 is 127.5, and expectNear
// absorbs the rounding either way.
const Rgb kGrey = {128, 128, 128};
const Rgb kRedPixel = {255, 0, 0};

// Allows 2 steps per channel for rounding in the framebuffer. The checks are not fatal, so one
// failing run reports every wrong channel and pixel, told apart by the text in where.
void expectNear(const Rgb& got, const Rgb& want, const std::string& where) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got[i], want[i], 2) << where << " channel " << i;
    }
}

// The quad reaches 0.5 either way from its centre, so a scale of 800 by 600 fills the window.
// Blending starts off so that the colour lands unchanged; tests about translucency turn it on
// themselves.
Sprite fullScreen(float r, float g, float b) {
    Sprite sprite;
    sprite.scale = {800.0f, 600.0f, 1.0f};
    sprite.color = {r, g, b, 1.0f};
    sprite.blend = false;
    return sprite;
}

// Runs first, in a process without a GL context yet, as the game does before main.
TEST(SpriteWithoutContextTest, StaticScreenSpritesGetTheQuadByAssignment) {
    // All tests of a run can share one process, and a context made by an earlier one cannot be
    // undone here. The state checked below would then be gone, so the test skips instead of
    // failing.
    if (hasCurrentGLContext()) {
        GTEST_SKIP() << "needs a process without a GL context";
    }
    EXPECT_EQ(unitQuadList, 0);
    EXPECT_EQ(boundTextureId, -1);
    EXPECT_FALSE(blendEnabled);
    // These two are globals, built before main and so before any context. Their constructors had
    // no quad to take and kept list 0.
    EXPECT_EQ(startState.sprite.displayList, 0);
    EXPECT_EQ(endState.sprite.displayList, 0);
    // Constructing a sprite without a context must leave the shared list unbuilt, or the later
    // sprites would be stuck with a useless list.
    const Sprite early;
    EXPECT_EQ(early.displayList, 0);
    EXPECT_EQ(unitQuadList, 0);

    ensureGLContext();
    glClear(GL_COLOR_BUFFER_BIT);
    // This sprite is built with a context and would draw. Giving it only the early sprite's list 0
    // keeps it window-sized, so a quad drawn by mistake would cover the pixel that is read.
    Sprite stale = fullScreen(1.0f, 0.0f, 0.0f);
    stale.displayList = early.displayList;
    stale.draw();
    expectNear(pixelAt(0, 0), kGrey, "a sprite without its list shows nothing");

    const Sprite fresh;
    EXPECT_NE(fresh.displayList, 0);
    EXPECT_EQ(fresh.displayList, unitQuadList);
    EXPECT_TRUE(glIsList(static_cast<GLuint>(fresh.displayList)));
    // A second build would come back with another list number, since the first list still exists.
    EXPECT_EQ(Sprite().displayList, fresh.displayList) << "the quad is built once";

    // Assignment copies the list number along with everything else, which is how a global built
    // too early becomes drawable. It also resets the other fields to their defaults, so scale and
    // colour have to be set after it.
    startState.sprite = Sprite();
    EXPECT_EQ(startState.sprite.displayList, unitQuadList);
    startState.sprite.scale = {800.0f, 600.0f, 1.0f};
    startState.sprite.color = {1.0f, 0.0f, 0.0f, 1.0f};
    startState.sprite.draw();
    expectNear(pixelAt(0, 0), kRedPixel, "after assignment");
}

// Two solid pictures and one that failed to load, with GL state and the two caches in step.
class SpriteTest : public ::testing::Test {
protected:
    // The context comes first because the pictures are uploaded as they are acquired. The state
    // reset comes after the uploads, so nothing they bind or enable carries over into a test.
    void SetUp() override {
        ensureGLContext();
        using picture_files::png;
        using picture_files::solid;
        CaptureStdout quiet;
        red = TextureCache::acquire(
            dir.write("red.png", png(4, 4, solid(4, 4, picture_files::kRed), false)).c_str());
        blue = TextureCache::acquire(
            dir.write("blue.png", png(4, 4, solid(4, 4, picture_files::kBlue), false)).c_str());
        // No such file is written, so the load fails. The cache still returns a record, with id
        // -1, and never a null pointer here: tests can point a sprite at it like at any picture.
        failed = TextureCache::acquire(dir.file("missing.png").c_str());
        // A fatal failure in SetUp keeps the test body from running, so tests may use the three
        // records unchecked.
        ASSERT_GT(red->id, 0);
        ASSERT_GT(blue->id, 0);
        ASSERT_EQ(failed->id, -1);

        // Each GL setting is changed together with its cached copy. If they disagreed, a sprite
        // would trust the copy and skip a call it needs, and the test would fail for a reason of
        // its own making.
        glDisable(GL_TEXTURE_2D);
        boundTextureId = -1;
        glDisable(GL_BLEND);
        blendEnabled = false;
        // markTextureMatrix leaves its shift in the texture matrix, which would move the picture
        // in a later test. The mode ends on the modelview matrix, where sprites expect it.
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glClear(GL_COLOR_BUFFER_BIT);
        // Forget errors of earlier tests (a sprite without its list calls list 0).
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    TempDir dir;
    // The cache hands these out and counts their uses; the fixture only points at them and frees
    // none.
    Texture* red = nullptr;
    Texture* blue = nullptr;
    Texture* failed = nullptr;
};

TEST_F(SpriteTest, DefaultsOfANewSprite) {
    const Sprite s;
    EXPECT_EQ(s.position, (Point3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(s.pivot, (Point3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(s.scale, (Point3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(s.angle, 0.0f);
    EXPECT_EQ(s.color, (Color4{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(s.blend);
    EXPECT_EQ(s.texOffset.u, 0.0f);
    EXPECT_EQ(s.texOffset.v, 0.0f);
    EXPECT_EQ(s.texScale.u, 1.0f);
    EXPECT_EQ(s.texScale.v, 1.0f);
    // While this is false, texOffset and texScale have no effect, whatever they hold.
    EXPECT_FALSE(s.texTransform);
    EXPECT_EQ(s.texture, nullptr);
    EXPECT_EQ(s.displayList, unitQuadList);
}

TEST_F(SpriteTest, SecondSpriteWithTheSameTextureIssuesNoTextureCall) {
    Sprite first;
    first.texture = red;
    first.draw();
    EXPECT_EQ(boundTextureId, red->id);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), red->id);

    // Change the state behind the cache's back: any texture call would undo this.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(blue->id));
    glDisable(GL_TEXTURE_2D);

    Sprite second;
    second.texture = red;
    second.position = {30.0f, 40.0f, 0.0f};
    second.draw();

    // The cached value says red while GL has blue bound and texturing off. That mismatch survives
    // only if the second draw made no texture call; the next SetUp clears it up.
    EXPECT_EQ(boundTextureId, red->id);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), blue->id);
}

// What the texture state must be after each sprite of a run is drawn.
TEST_F(SpriteTest, TextureStateFollowsEachSprite) {
    // enabled is the expected GL_TEXTURE_2D switch and cached the expected boundTextureId, where
    // -1 stands for texturing off.
    struct Step {
        const char* what;
        Texture* texture;
        bool enabled;
        int cached;
    };
    // The order matters: each row starts from the state the row before left. Together they cover
    // turning texturing on, keeping it, changing the picture and turning it off, for a null
    // texture as well as a failed one.
    const std::vector<Step> run = {
        {"untextured first", nullptr, false, -1},
        {"red", red, true, red->id},
        {"red again", red, true, red->id},
        {"blue", blue, true, blue->id},
        {"untextured after blue", nullptr, false, -1},
        {"failed after untextured", failed, false, -1},
        {"red after failed", red, true, red->id},
        {"failed after red", failed, false, -1},
        {"blue after failed", blue, true, blue->id},
    };
    for (const Step& step : run) {
        SCOPED_TRACE(step.what);
        Sprite sprite;
        sprite.texture = step.texture;
        sprite.draw();
        EXPECT_EQ(boundTextureId, step.cached);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, step.enabled);
        // With texturing off, whatever is still bound has no effect, so the binding is left
        // unchecked.
        if (step.enabled) {
            EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), step.cached);
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SpriteTest, UntexturedAndFailedSpritesDrawTheirFlatColour) {
    Sprite textured = fullScreen(1.0f, 1.0f, 1.0f);
    textured.texture = blue;
    textured.draw();
    expectNear(pixelAt(0, 0), {0, 0, 255}, "textured");

    Sprite flat = fullScreen(0.0f, 1.0f, 0.0f);
    // Were texturing still on, green multiplied by the blue picture would come out black.
    flat.draw();
    expectNear(pixelAt(0, 0), {0, 255, 0}, "untextured after textured");

    textured.draw();
    // Red for the same reason: multiplied by a blue picture left on, it would be black.
    Sprite broken = fullScreen(1.0f, 0.0f, 0.0f);
    broken.texture = failed;
    broken.draw();
    expectNear(pixelAt(0, 0), kRedPixel, "failed texture after textured");

    // The next textured sprite turns texturing back on: white tinted by blue.
    textured.draw();
    expectNear(pixelAt(0, 0), {0, 0, 255}, "textured again");
}

// What a sprite shows in place of a picture that did not load, over a grey window: pixels of
// a full-window sprite just under the diagonal from top left to bottom right (on either side
// of the middle) and just under the other diagonal, and one just under the middle.
struct StandInCase {
    const char* name;
    StandIn::Shape shape;
    Color4 standInColor;
    Rgb upperLeft;
    Rgb lowerRight;
    Rgb lowerLeft;
    Rgb upperRight;
    Rgb middle;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const StandInCase& c) {
    return out << c.name;
}

class SpriteStandInTest : public SpriteTest, public ::testing::WithParamInterface<StandInCase> {};

TEST_P(SpriteStandInTest, FailedPictureShowsItsStandIn) {
    const StandInCase& c = GetParam();
    // Set here because the expected pixels depend on this grey. SetUp has already cleared with the
    // colour in force before, hence the second clear.
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Sprite sprite = fullScreen(1.0f, 1.0f, 0.5f);
    sprite.blend = true;
    sprite.texture = failed;
    sprite.standIn.shape = c.shape;
    sprite.standIn.color = c.standInColor;
    sprite.draw();

    // The diagonals follow y = -0.75x and y = 0.75x. At x = -280 the falling one is at y = 210, so
    // 200 is 10 below it; at x = 280 it is at -210, so -240 is 30 below. The rising one is at -210
    // for x = -280 and at 195 for x = 260, so those pixels lie 30 and 15 below it.
    expectNear(pixelAt(-280, 200), c.upperLeft, "upper left");
    expectNear(pixelAt(280, -240), c.lowerRight, "lower right");
    expectNear(pixelAt(-280, -240), c.lowerLeft, "lower left");
    expectNear(pixelAt(260, 180), c.upperRight, "upper right");
    expectNear(pixelAt(0, -20), c.middle, "just under the middle");

    // The same sprite with its picture shows the picture, whatever its stand-in.
    sprite.texture = red;
    sprite.color = {1.0f, 1.0f, 1.0f, 1.0f};
    sprite.draw();
    // This corner stays grey under the falling bar and under no shape, so red here shows that a
    // loaded picture fills the whole quad.
    expectNear(pixelAt(-280, -240), kRedPixel, "loaded");
}

// It has no blue, so the sprite's tint leaves it as it is: (1, 0.5, 0) times (1, 1, 0.5) is (1,
// 0.5, 0), or 255, 128, 0.
const Color4 kOrange{1.0f, 0.5f, 0.0f, 1.0f};
const Rgb kOrangePixel = {255, 128, 0};
// Cyan after the tint: (0, 1, 1) times (1, 1, 0.5) is (0, 1, 0.5).
const Rgb kCyanGreen = {0, 255, 128};
// Red and green are 0.5 * 1 + 0.5 * 0.5 = 0.75, or 191; blue is 0.5 * 0.5 + 0.5 * 0.5 = 0.5, or
// 128.
const Rgb kPale = {191, 191, 128};  // half of (1, 1, 0.5) over grey

// The sprite's colour (1, 1, 0.5) tints the stand-in's.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SpriteStandInTest,
    ::testing::Values(StandInCase{"Quad",
                                  StandIn::Shape::quad,
                                  {0.0f, 1.0f, 1.0f, 1.0f},
                                  kCyanGreen,
                                  kCyanGreen,
                                  kCyanGreen,
                                  kCyanGreen,
                                  kCyanGreen},
                      StandInCase{"HalfClearQuad",
                                  StandIn::Shape::quad,
                                  {1.0f, 1.0f, 1.0f, 0.5f},
                                  kPale,
                                  kPale,
                                  kPale,
                                  kPale,
                                  kPale},
                      StandInCase{"Nothing", StandIn::Shape::nothing, kOrange, kGrey, kGrey, kGrey,
                                  kGrey, kGrey},
                      StandInCase{"FallingBar", StandIn::Shape::fallingBar, kOrange, kOrangePixel,
                                  kOrangePixel, kGrey, kGrey, kOrangePixel},
                      StandInCase{"RisingBar", StandIn::Shape::risingBar, kOrange, kGrey, kGrey,
                                  kOrangePixel, kOrangePixel, kOrangePixel}),
    [](const ::testing::TestParamInfo<StandInCase>& info) { return info.param.name; });

TEST_F(SpriteTest, StandInCountsForWhatShowsThrough) {
    Sprite sprite;
    sprite.texture = failed;
    EXPECT_TRUE(sprite.hidesBehind());
    sprite.standIn.color.a = 0.3f;
    EXPECT_FALSE(sprite.hidesBehind());
    sprite.standIn.color.a = 1.0f;
    sprite.standIn.shape = StandIn::Shape::nothing;
    EXPECT_FALSE(sprite.hidesBehind());
    sprite.texture = red;
    EXPECT_TRUE(sprite.hidesBehind()) << "the stand-in does not count for a loaded picture";
}

TEST_F(SpriteTest, BlendSwitchesBothWaysOnlyWhenItChanges) {
    // A blend function that sprites do not use, so finding theirs afterwards proves that the draw
    // set it.
    glBlendFunc(GL_ONE, GL_ZERO);
    Sprite blended;
    // An opaque colour without a texture would leave blending off even with blend set.
    blended.color.a = 0.5f;
    blended.draw();
    EXPECT_TRUE(blendEnabled);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glInteger(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);

    // Same setting again: no blend call, so this function stays.
    glBlendFunc(GL_ONE, GL_ONE);
    blended.draw();
    EXPECT_EQ(glInteger(GL_BLEND_SRC), GL_ONE);

    Sprite opaque;
    opaque.blend = false;
    opaque.draw();
    EXPECT_FALSE(blendEnabled);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // Switching back sets the function again.
    blended.draw();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glInteger(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
}

// Blending is on only where something can show through: a transparent texel or colour.
TEST_F(SpriteTest, BlendsOnlyWhatCanShowThrough) {
    CaptureStdout quiet;
    std::vector<picture_files::Rgba> texels = picture_files::solid(4, 4, picture_files::kRed);
    // Its file has an alpha channel, but no texel uses it. The channel alone must not turn
    // blending on.
    Texture* rgbaFull = TextureCache::acquire(
        dir.write("full.png", picture_files::png(4, 4, texels, true)).c_str());
    // One texel of sixteen, in the second row and second column, is enough to make the whole
    // picture count as translucent.
    texels[5].a = 128;
    Texture* holed = TextureCache::acquire(
        dir.write("holed.png", picture_files::png(4, 4, texels, true)).c_str());
    struct Case {
        // alpha goes into the sprite's colour, blend is the sprite's own switch, and blended is
        // what GL must end up with. It is true only if blend is set and either the colour or a
        // texel is not fully opaque.
        const char* what;
        Texture* texture;
        float alpha;
        bool blend;
        bool blended;
    };
    const std::vector<Case> cases = {
        {"untextured opaque", nullptr, 1.0f, true, false},
        {"untextured translucent", nullptr, 0.5f, true, true},
        {"RGB picture", red, 1.0f, true, false},
        {"RGBA picture with full alpha", rgbaFull, 1.0f, true, false},
        {"picture with a translucent texel", holed, 1.0f, true, true},
        {"failed picture", failed, 1.0f, true, false},
        {"RGB picture, colour nearly opaque", red, 0.99f, true, true},
        {"translucent picture, blending off", holed, 1.0f, false, false},
        {"translucent colour, blending off", nullptr, 0.5f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Start from the other state, so that each case has to switch.
        if (c.blended) {
            // The cached copy moves with GL here too; otherwise the draw would see no change to
            // make and leave GL in the wrong state.
            glDisable(GL_BLEND);
            blendEnabled = false;
        } else {
            glEnable(GL_BLEND);
            blendEnabled = true;
        }
        Sprite sprite;
        sprite.texture = c.texture;
        sprite.color.a = c.alpha;
        sprite.blend = c.blend;
        sprite.draw();
        EXPECT_EQ(blendEnabled, c.blended);
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.blended);
    }
}

TEST_F(SpriteTest, HalfTransparentRedOverGrey) {
    Sprite glass = fullScreen(1.0f, 0.0f, 0.0f);
    glass.color.a = 0.5f;
    glass.blend = true;
    glass.draw();
    // Red is 0.5 * 1 + 0.5 * 0.5 = 0.75, or 191; green and blue keep half of the grey, 0.25, or
    // 64.
    expectNear(pixelAt(0, 0), {191, 64, 64}, "blended");

    glClear(GL_COLOR_BUFFER_BIT);
    // The colour's alpha stays at 0.5, so full red shows that it is ignored when blending is off.
    glass.blend = false;
    glass.draw();
    expectNear(pixelAt(0, 0), kRedPixel, "opaque");
}

TEST_F(SpriteTest, UnitQuadIsCentredOnThePosition) {
    Sprite box = fullScreen(1.0f, 0.0f, 0.0f);
    // Centred on (50, -20), the box spans x from 0 to 100 and y from -50 to 10. The pixels below
    // lie 2 or 3 units inside or outside those edges, so a quad anchored at a corner, or off by a
    // few units, would fail.
    box.scale = {100.0f, 60.0f, 1.0f};
    box.position = {50.0f, -20.0f, 0.0f};
    box.draw();
    expectNear(pixelAt(50, -20), kRedPixel, "centre");
    expectNear(pixelAt(2, 8), kRedPixel, "near top-left corner");
    expectNear(pixelAt(97, -48), kRedPixel, "near bottom-right corner");
    expectNear(pixelAt(-3, -20), kGrey, "left of it");
    expectNear(pixelAt(103, -20), kGrey, "right of it");
    expectNear(pixelAt(50, 13), kGrey, "above it");
    expectNear(pixelAt(50, -53), kGrey, "below it");
}

TEST_F(SpriteTest, CopyAssignmentSharesTheTextureRecord) {
    // Each field gets a value that differs from its default, so one that assignment missed would
    // show.
    Sprite source;
    source.position = {1.0f, 2.0f, 3.0f};
    source.pivot = {4.0f, 5.0f, 6.0f};
    source.scale = {7.0f, 8.0f, 9.0f};
    source.angle = 10.0f;
    source.color = {0.1f, 0.2f, 0.3f, 0.4f};
    source.blend = false;
    source.texOffset = {0.5f, 0.25f};
    source.texScale = {2.0f, 3.0f};
    source.texTransform = true;
    source.texture = red;
    source.displayList = 0;  // as a sprite built before the window
    const int uses = red->useCount;

    Sprite target;
    target = source;

    EXPECT_EQ(target.texture, red);
    // A copy points to the same record without counting as another use; only going through the
    // cache raises the count.
    EXPECT_EQ(red->useCount, uses);
    // The target had a valid list of its own and loses it: assignment takes the source's list even
    // when that is 0.
    EXPECT_EQ(target.displayList, 0);
    EXPECT_EQ(target.position.z, 3.0f);
    EXPECT_EQ(target.pivot.y, 5.0f);
    EXPECT_EQ(target.scale.x, 7.0f);
    EXPECT_EQ(target.angle, 10.0f);
    EXPECT_EQ(target.color.a, 0.4f);
    EXPECT_FALSE(target.blend);
    EXPECT_EQ(target.texOffset.v, 0.25f);
    EXPECT_EQ(target.texScale.u, 2.0f);
    EXPECT_TRUE(target.texTransform);
}

TEST_F(SpriteTest, SetTextureGoesThroughTheCache) {
    CaptureStdout quiet;
    Sprite sprite;
    // The path SetUp already loaded, so the cache finds the existing record and only raises its
    // use count.
    const std::string redPath = dir.file("red.png");
    const int uses = red->useCount;

    EXPECT_EQ(sprite.setTexture(redPath.c_str()), red->id);
    EXPECT_EQ(sprite.texture, red);
    EXPECT_EQ(red->useCount, uses + 1);

    // Moving on to another picture does not give the old one back.
    EXPECT_EQ(sprite.setTexture(dir.file("missing.png").c_str()), -1);
    EXPECT_EQ(sprite.texture, failed);
    EXPECT_EQ(red->useCount, uses + 1);
    // The failed record is in the cache since SetUp, so asking for the missing picture again
    // prints nothing.
    EXPECT_EQ(quiet.take(), "");
}

// Where the sprite's matrix puts a point of its unit quad.
struct Point2 {
    double x;
    double y;
};
// The matrix is column-major: elements 0 and 1 are where the x axis goes, 4 and 5 the y axis, 12
// and 13 the shift. The quad lies at z = 0, so the third column drops out.
Point2 transformed(const Matrix& m, double x, double y) {
    return {m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13]};
}

// angle is in degrees, counterclockwise when positive. pivot is an offset in window units, not in
// fractions of the quad.
struct TransformCase {
    const char* name;
    Point3 position;
    float angle;
    Point3 pivot;
    Point3 scale;
};

std::ostream& operator<<(std::ostream& out, const TransformCase& c) {
    return out << c.name;
}

class SpriteTransformTest : public SpriteTest,
                            public ::testing::WithParamInterface<TransformCase> {};

// position + R(angle) (pivot + scale * local): stretched, shifted, turned, then moved.
TEST_P(SpriteTransformTest, StretchesThenShiftsByPivotThenTurnsThenMoves) {
    const TransformCase& c = GetParam();
    Sprite sprite;
    sprite.position = c.position;
    sprite.angle = c.angle;
    sprite.pivot = c.pivot;
    sprite.scale = c.scale;
    sprite.color = {0.25f, 0.5f, 0.75f, 1.0f};

    // Starting from the identity makes the matrix read below the sprite's own transform, with
    // nothing of the window's view in it. The matching pop restores that view for later tests.
    glPushMatrix();
    glLoadIdentity();
    const GLint depth = glInteger(GL_MODELVIEW_STACK_DEPTH);
    // The transform is in place only between beginDraw and endDraw, so matrix and colour have to
    // be read here.
    sprite.beginDraw();
    const Matrix m = readMatrix(GL_MODELVIEW_MATRIX);
    std::array<float, 4> colour{};
    glGetFloatv(GL_CURRENT_COLOR, colour.data());
    sprite.endDraw();
    EXPECT_EQ(glInteger(GL_MODELVIEW_STACK_DEPTH), depth);
    // Compared exactly: endDraw must bring back the saved matrix, not undo the transform by
    // inverse steps that would leave rounding errors.
    EXPECT_EQ(readMatrix(GL_MODELVIEW_MATRIX),
              (Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    glPopMatrix();

    EXPECT_EQ(colour, (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_NEAR(m[14], c.position.z + c.pivot.z, 1e-4);
    const double radians = c.angle * M_PI / 180.0;
    const double cs = std::cos(radians);
    const double sn = std::sin(radians);
    // The centre checks the shift, the two half-axis points check one column each, and the corner
    // checks them all together.
    const Point2 locals[] = {{0, 0}, {0.5, 0}, {0, 0.5}, {-0.5, -0.5}};
    for (const Point2& local : locals) {
        const double ux = c.pivot.x + c.scale.x * local.x;
        const double uy = c.pivot.y + c.scale.y * local.y;
        // For PivotTurnsWithTheSprite and local (0.5, 0), the stretched and shifted point is (10 +
        // 20 * 0.5, 0) = (20, 0). Turned by 90 degrees it is (0, 20), and moved it is (100, 70).
        const Point2 want = {c.position.x + cs * ux - sn * uy, c.position.y + sn * ux + cs * uy};
        const Point2 got = transformed(m, local.x, local.y);
        EXPECT_NEAR(got.x, want.x, 1e-3) << "local " << local.x << "," << local.y;
        EXPECT_NEAR(got.y, want.y, 1e-3) << "local " << local.x << "," << local.y;
    }
}

// The rows tell the possible orders apart. In the second, the centre lands on (100, 60); turning
// before shifting by the pivot would put it on (110, 50).
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteTransformTest,
    ::testing::Values(
        // The pivot is not stretched: the centre is 10 units off, not 8000.
        TransformCase{"PivotNotScaled", {0, 0, 0}, 0, {10, 0, 0}, {800, 800, 800}},
        TransformCase{"PivotTurnsWithTheSprite", {100, 50, 0}, 90, {10, 0, 0}, {20, 40, 1}},
        TransformCase{"Everything", {-100, 20, 3}, 30, {0, -5, 2}, {2, 3, 1}},
        TransformCase{"NegativeAngle", {7, -7, 0}, -45, {4, 4, 0}, {50, 25, 1}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

// Sets the texture matrix to a recognisable value and returns it.
Matrix markTextureMatrix() {
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    // An eighth is exact in binary, so the matrix can be compared for equality later.
    glTranslatef(0.125f, 0.0f, 0.0f);
    const Matrix mark = readMatrix(GL_TEXTURE_MATRIX);
    glMatrixMode(GL_MODELVIEW);
    return mark;
}

TEST_F(SpriteTest, TextureMatrixIsReplacedOnlyWhileDrawing) {
    const Matrix mark = markTextureMatrix();
    const GLint modelDepth = glInteger(GL_MODELVIEW_STACK_DEPTH);
    const GLint textureDepth = glInteger(GL_TEXTURE_STACK_DEPTH);

    Sprite sprite;
    sprite.texTransform = true;
    sprite.texOffset = {0.5f, 0.25f};
    sprite.texScale = {2.0f, 4.0f};
    sprite.beginDraw();
    // beginDraw leaves the texture matrix selected, so a caller that changes matrices before
    // endDraw would change that one.
    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_TEXTURE);
    // The scale sits on the diagonal and the offset in the last column, so u becomes 2u + 0.5 and
    // v becomes 4v + 0.25. The offset is not multiplied by the scale.
    EXPECT_EQ(readMatrix(GL_TEXTURE_MATRIX),
              (Matrix{2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0.5f, 0.25f, 0, 1}));
    sprite.endDraw();

    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(glInteger(GL_MODELVIEW_STACK_DEPTH), modelDepth);
    EXPECT_EQ(glInteger(GL_TEXTURE_STACK_DEPTH), textureDepth);
    EXPECT_EQ(readMatrix(GL_TEXTURE_MATRIX), mark);

    // draw must leave the same state behind as a beginDraw and endDraw pair.
    sprite.draw();
    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(glInteger(GL_MODELVIEW_STACK_DEPTH), modelDepth);
    EXPECT_EQ(glInteger(GL_TEXTURE_STACK_DEPTH), textureDepth);
    EXPECT_EQ(readMatrix(GL_TEXTURE_MATRIX), mark);
}

TEST_F(SpriteTest, WithoutTexTransformTheTextureMatrixIsNotTouched) {
    const Matrix mark = markTextureMatrix();
    const GLint textureDepth = glInteger(GL_TEXTURE_STACK_DEPTH);

    Sprite sprite;
    // Set to values that would show in the matrix, although texTransform stays false.
    sprite.texOffset = {0.5f, 0.25f};
    sprite.texScale = {2.0f, 4.0f};
    sprite.beginDraw();
    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(glInteger(GL_TEXTURE_STACK_DEPTH), textureDepth);
    EXPECT_EQ(readMatrix(GL_TEXTURE_MATRIX), mark);
    sprite.endDraw();

    EXPECT_EQ(readMatrix(GL_TEXTURE_MATRIX), mark);
    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
}

TEST_F(SpriteTest, TextureOffsetShiftsThePicture) {
    using picture_files::png;
    using picture_files::quadrants;
    CaptureStdout quiet;
    Sprite sprite = fullScreen(1.0f, 1.0f, 1.0f);
    ASSERT_GT(
        sprite.setTexture(dir.write("quadrants.png", png(8, 8, quadrants(8, 8), false)).c_str()),
        0);

    sprite.draw();
    expectNear(pixelAt(-200, 150), kRedPixel, "plain top left");

    // Half a picture both ways: the bottom-right quadrant comes to the top left.
    sprite.texTransform = true;
    sprite.texOffset = {0.5f, 0.5f};
    sprite.draw();
    // This pixel is a quarter of the way in from the left and from the top. Adding half a picture
    // makes that three quarters both ways, which is the yellow quadrant.
    expectNear(pixelAt(-200, 150), {255, 255, 0}, "shifted top left");
    // Here the shifted coordinate passes the edge of the picture: 0.75 + 0.5 = 1.25 across. Red
    // shows that the texture repeats, so 1.25 reads as 0.25.
    expectNear(pixelAt(200, -150), kRedPixel, "shifted bottom right");
}

}  // namespace
