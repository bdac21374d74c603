/*
 * Draws text into a real GL back buffer, reads the pixels back and checks where the dark ones fall
 * against positions worked out from the scale, the line step and the font's metrics. Frame does
 * the reading and measuring, and the TextDraw fixture supplies the font, a known GL state and a
 * white background. The globals boundTextureId and blendEnabled record what GL is set to, so each
 * test starts with both in step with GL. The last group compares GL state before and after a draw.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "font_test_files.h"
#include "picture_test_files.h"
#include "render/font.h"
#include "render/sprite.h"
#include "render/text_sprite.h"
#include "render/texture.h"
#include "render/texture_cache.h"
#include "support/capture_stdout.h"
#include "support/gl_test_context.h"
#include "support/temp_dir.h"

namespace {

// One logical unit is taken as one pixel, so these sizes serve both as the read-back area and as
// the range of coordinates.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr float kScale = 40.0f;
constexpr float kLineStep = 1.587f * kScale;  // 63.48 world units between baselines

// The back buffer after a draw, addressed in logical units (origin at the centre, y up).
class Frame {
public:
    // Has to run before any buffer swap, since the back buffer's contents are undefined after one.
    static Frame capture() {
        glFinish();
        Frame frame;
        frame.rgb_.resize(static_cast<std::size_t>(kWidth) * kHeight * 3);
        glReadBuffer(GL_BACK);
        // Rows must follow each other without padding for the index in at() to hold. At 800 pixels
        // a row is 2400 bytes, already a multiple of the default 4, but other widths would get
        // padding.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb_.data());
        return frame;
    }

    // glReadPixels delivers the bottom row first, so y up needs no flip. For (0, 0) the index is
    // (300 * 800 + 400) * 3 = 721200. There is no range check: x must lie in -400..399 and y in
    // -300..299.
    const unsigned char* at(int x, int y) const {
        return &rgb_[(static_cast<std::size_t>(y + kHeight / 2) * kWidth + x + kWidth / 2) * 3];
    }
    // Blue is left out, so solid blue counts as dark just like black, while pure red does not.
    bool dark(int x, int y) const {
        const unsigned char* p = at(x, y);
        return p[0] < 96 && p[1] < 96;
    }

    // Bounding box of the dark pixels in [x0, x1) by [y0, y1); empty when there are none.
    struct Box {
        // The limits start inside out, so the first dark pixel replaces all four. An empty box
        // therefore has left greater than right, and callers must test empty() before using the
        // edges.
        int left = 1 << 20, right = -(1 << 20), bottom = 1 << 20, top = -(1 << 20);
        int count = 0;
        bool empty() const { return count == 0; }
    };
    // The bounds passed in exclude x1 and y1, but right and top of the result are the last dark
    // pixels themselves. The width is therefore right - left + 1.
    Box darkBox(int x0 = -kWidth / 2, int x1 = kWidth / 2, int y0 = -kHeight / 2,
                int y1 = kHeight / 2) const {
        Box box;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (dark(x, y)) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.bottom = std::min(box.bottom, y);
                    box.top = std::max(box.top, y);
                    ++box.count;
                }
            }
        }
        return box;
    }

    // Runs of columns holding dark pixels, left to right: one per glyph of well-spaced text.
    std::vector<Box> glyphs() const {
        std::vector<Box> found;
        int runStart = 0;
        bool inRun = false;
        // Goes one column past the right edge, where nothing counts as dark, so that a run
        // touching the edge is still closed and stored.
        for (int x = -kWidth / 2; x <= kWidth / 2; ++x) {
            bool any = false;
            // The test on x comes before dark() is reached, which keeps that extra column from
            // being read out of bounds.
            for (int y = -kHeight / 2; x < kWidth / 2 && y < kHeight / 2 && !any; ++y) {
                any = dark(x, y);
            }
            if (any && !inRun) {
                runStart = x;
                inRun = true;
            } else if (!any && inRun) {
                // x is the first clear column, which fits darkBox's exclusive upper bound. Glyphs
                // with no clear column between them would come out as one box.
                found.push_back(darkBox(runStart, x));
                inRun = false;
            }
        }
        return found;
    }

    bool operator==(const Frame& other) const { return rgb_ == other.rgb_; }

private:
    std::vector<unsigned char> rgb_;
};

// The font is loaded once per suite, not per test. Suites built on derived fixtures inherit the
// two static functions, so each loads the font afresh and drops it at its end.
class TextDraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ensureGLContext();
        font_ = std::make_unique<Font>("ARIBLK.TTF", 32);
    }
    // The font's lists and textures go while the context is still there.
    static void TearDownTestSuite() { font_.reset(); }

    void SetUp() override {
        // Start from the state the sprite caches describe: texturing off, blending on.
        glDisable(GL_TEXTURE_2D);
        // Stands for no texture bound and must change together with the glDisable above, because
        // sprites go by this record.
        boundTextureId = -1;
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        blendEnabled = true;
        glMatrixMode(GL_MODELVIEW);
        // GL keeps an error until it is read, so leftovers are drained here. A later glGetError
        // check then reports only what its own test caused.
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    static TextSprite makeText(float x, float y, Color4 color = {0.0f, 0.0f, 0.0f, 1.0f}) {
        TextSprite text(font_.get());
        text.position = {x, y, 0.0f};
        text.scale = {kScale, kScale, kScale};
        text.color = color;
        return text;
    }

    static Frame drawOnWhite(TextSprite& text) {
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        text.draw();
        return Frame::capture();
    }

    // Shared by every TextSprite from makeText, which holds just a pointer to it, so it must
    // outlive them.
    static std::unique_ptr<Font> font_;
};

std::unique_ptr<Font> TextDraw::font_;

TEST_F(TextDraw, BlackTextShowsWhereItIsWrittenAndNowhereElse) {
    TextSprite text = makeText(-300.0f, 200.0f);
    text.formatText("HHHH");
    const Frame frame = drawOnWhite(text);
    const Frame::Box box = frame.darkBox();

    // Rules out a blank or nearly blank frame before the edges are compared.
    ASSERT_GT(box.count, 1500);
    // The first baseline lies one line step below the position: 200 - 63.48 = 136.52.
    const float baseline = 200.0f - kLineStep;
    EXPECT_NEAR(box.bottom, baseline, 2.0);
    EXPECT_GT(box.top, baseline + 25.0f) << "capitals stand about 0.7 em tall";
    EXPECT_LT(box.top, baseline + kScale);
    EXPECT_GE(box.left, -300);
    EXPECT_LT(box.left, -290) << "left-aligned on the position";
    // Four capitals at 30 to 60 units each, so the last dark column must fall between -180 and
    // -60.
    EXPECT_GT(box.right, -300 + 4 * 30);
    EXPECT_LT(box.right, -300 + 4 * 60);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextDraw, GlyphsAreUpright) {
    TextSprite text = makeText(-50.0f, 50.0f);
    text.formatText("L");
    const Frame frame = drawOnWhite(text);
    const Frame::Box box = frame.darkBox();
    ASSERT_FALSE(box.empty());

    // Counts dark pixels across the width of the box. The checks below stay two pixels inside its
    // edges, away from the blended rim of the glyph.
    auto darkInRow = [&](int y) {
        int count = 0;
        for (int x = box.left; x <= box.right; ++x) {
            count += frame.dark(x, y) ? 1 : 0;
        }
        return count;
    };
    // An upright L has its foot at the bottom and its stem on the left.
    EXPECT_GT(darkInRow(box.bottom + 2), 2 * darkInRow(box.top - 2));
    // Together with the next check this rules out a mirrored L, whose stem would be at the top
    // right.
    EXPECT_TRUE(frame.dark(box.left + 2, box.top - 2));
    EXPECT_FALSE(frame.dark(box.right - 2, box.top - 2));
}

TEST_F(TextDraw, GlyphsShareOneBaseline) {
    TextSprite text = makeText(-200.0f, 100.0f);
    // The spaces leave clear columns between the letters, which glyphs() needs to return three
    // boxes.
    text.formatText("H x p");
    const std::vector<Frame::Box> glyphs = drawOnWhite(text).glyphs();
    ASSERT_EQ(glyphs.size(), 3u);
    const Frame::Box& h = glyphs[0];
    const Frame::Box& x = glyphs[1];
    const Frame::Box& p = glyphs[2];
    const float baseline = 100.0f - kLineStep;

    EXPECT_NEAR(h.bottom, baseline, 2.0);
    EXPECT_NEAR(x.bottom, baseline, 2.0);
    EXPECT_LT(x.top, h.top - 5) << "x stops at the x-height";
    EXPECT_LT(p.bottom, baseline - 5) << "p descends below the baseline";
    EXPECT_NEAR(p.top, x.top, 3.0);
    EXPECT_LT(h.right, x.left);
    EXPECT_LT(x.right, p.left);
}

// Black text in the tiny font at (-200, 100), one glyph pixel drawn as kUnit by kUnit pixels.
class TinyFontDraw : public TextDraw {
protected:
    // Drawing each font pixel as a 4 by 4 block makes single rows and columns of a bitmap large
    // enough to sample at their centres.
    static constexpr float kUnit = 4.0f;

    TinyFontDraw() {
        // Scale 64 on a height of 16: one glyph pixel is 4 by 4 screen pixels.
        text.position = {-200.0f, 100.0f, 0.0f};
        text.scale = {16.0f * kUnit, 16.0f * kUnit, 16.0f * kUnit};
        text.color = {0.0f, 0.0f, 0.0f, 1.0f};
    }

    // The order matters: the directory must exist before the font file is written into it, the
    // file before tiny loads it, and tiny before text points at it. Destruction runs the other way
    // round.
    TempDir dir;
    Font tiny{dir.write("tiny.bdf", tiny_font::bdf()).c_str(), tiny_font::kSize};
    TextSprite text{&tiny};
};

TEST_F(TinyFontDraw, GlyphListsPlaceBitmapsByTheirOffsetsAndAdvance) {
    // The 4 by 4 blocks come from 64 / 16, so every position below depends on this height.
    ASSERT_EQ(tiny.height, 16.0f);
    text.formatText("AI");
    const Frame frame = drawOnWhite(text);
    // 100 - 1.587 * 64 = -1.568, just below the centre of the window.
    const float baseline = 100.0f - 1.587f * 16.0f * kUnit;

    const std::vector<Frame::Box> glyphs = frame.glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    const Frame::Box& a = glyphs[0];
    const float aTop = baseline + tiny_font::kATop * kUnit;
    EXPECT_NEAR(a.left, -200.0f, 1.5);
    // The box holds the last dark pixel, so 1 is added to right and top to get the outer edge.
    EXPECT_NEAR(a.right + 1, -200.0f + tiny_font::kAWidth * kUnit, 1.5);
    EXPECT_NEAR(a.top + 1, aTop, 1.5);
    EXPECT_NEAR(a.bottom, aTop - tiny_font::kARows * kUnit, 1.5);
    // Row 10 of A is empty and row 11 full: the bitmap's top row is drawn at the top.
    const int aMiddle = static_cast<int>(-200.0f + 2.5f * kUnit);
    // Rows count down from 0 at the top, so the centre of row 10 is 10.5 * 4 = 42 units below aTop
    // and that of row 11 is 46 units below. A bitmap drawn upside down would put them elsewhere.
    EXPECT_FALSE(frame.dark(aMiddle, static_cast<int>(aTop - 10.5f * kUnit)));
    EXPECT_TRUE(frame.dark(aMiddle, static_cast<int>(aTop - 11.5f * kUnit)));

    // I starts one advance of A to the right and stands on the baseline, its middle row empty.
    const Frame::Box& i = glyphs[1];
    const float iLeft = -200.0f + tiny_font::kAAdvance * kUnit;
    EXPECT_NEAR(i.left, iLeft, 1.5);
    EXPECT_NEAR(i.right + 1, iLeft + kUnit, 1.5);
    EXPECT_NEAR(i.bottom, baseline, 1.5);
    EXPECT_NEAR(i.top + 1, baseline + 3 * kUnit, 1.5);
    const int iMiddle = static_cast<int>(iLeft + 0.5f * kUnit);
    EXPECT_FALSE(frame.dark(iMiddle, static_cast<int>(baseline + 1.5f * kUnit)));
    EXPECT_TRUE(frame.dark(iMiddle, static_cast<int>(baseline + 0.5f * kUnit)));
    EXPECT_TRUE(frame.dark(iMiddle, static_cast<int>(baseline + 2.5f * kUnit)));
}

TEST_F(TinyFontDraw, PenAdvancesByEachGlyphsAdvance) {
    text.formatText("IIAI");
    const std::vector<Frame::Box> glyphs = drawOnWhite(text).glyphs();
    ASSERT_EQ(glyphs.size(), 4u);
    const float advances[] = {0, tiny_font::kIAdvance, tiny_font::kIAdvance, tiny_font::kAAdvance};
    float pen = -200.0f;
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
        pen += advances[k] * kUnit;
        EXPECT_NEAR(glyphs[k].left, pen, 1.5) << "glyph " << k;
    }
}

TEST_F(TextDraw, LinesStepDownByLineSpacingEmptyLinesIncluded) {
    TextSprite text = makeText(-100.0f, 250.0f);
    text.formatText("H\n\nH");
    const Frame frame = drawOnWhite(text);
    const float first = 250.0f - kLineStep;
    const float third = 250.0f - 3.0f * kLineStep;
    // The empty line's baseline, 250 - 126.96 = 123.04, cut to 123. The first baseline at 186.52
    // lies above the split and the third at 59.56 below it, so each box holds one H.
    const int split = static_cast<int>(250.0f - 2.0f * kLineStep);
    const Frame::Box upper = frame.darkBox(-kWidth / 2, kWidth / 2, split, kHeight / 2);
    const Frame::Box lower = frame.darkBox(-kWidth / 2, kWidth / 2, -kHeight / 2, split);
    ASSERT_FALSE(upper.empty());
    ASSERT_FALSE(lower.empty());
    EXPECT_NEAR(upper.bottom, first, 2.0);
    EXPECT_NEAR(lower.bottom, third, 2.0);
    EXPECT_NEAR(upper.top - upper.bottom, lower.top - lower.bottom, 1.0);

    // Nothing where the empty second line would stand.
    int middle = 0;
    // Scans rows 125 to 184, between the second and first baselines. The two pixels left out at
    // either end keep the edges of the H above from being counted.
    for (int y = static_cast<int>(250.0f - 2.0f * kLineStep) + 2; y < first - 2; ++y) {
        for (int x = -110; x < 0; ++x) {
            middle += frame.dark(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(middle, 0);
}

TEST_F(TextDraw, BlueTextIsBlue) {
    TextSprite text = makeText(-300.0f, 0.0f, {0.0f, 0.0f, 1.0f, 1.0f});
    text.formatText("Lives: 10");
    const Frame frame = drawOnWhite(text);
    int solid = 0;
    for (int y = -kHeight / 2; y < kHeight / 2; ++y) {
        for (int x = -kWidth / 2; x < kWidth / 2; ++x) {
            const unsigned char* p = frame.at(x, y);
            // Only white, blue and the mixes of the two at the glyph edges.
            ASSERT_EQ(p[0], p[1]) << "at " << x << ", " << y;
            // Blue blended over white lowers red and green equally and leaves blue high: half
            // coverage gives about (128, 128, 255).
            ASSERT_GE(p[2], p[0]) << "at " << x << ", " << y;
            // Red this low means the text covers the pixel almost fully, so blue alone must
            // remain.
            if (p[0] < 16) {
                ++solid;
                ASSERT_GT(p[2], 240) << "at " << x << ", " << y;
            }
        }
    }
    // A blank white frame would pass every check in the loop, so a minimum of solid pixels is
    // needed.
    EXPECT_GT(solid, 500);
}

// The glyph lists bind the glyphs' textures. A text laid on a picture leaves the sprites'
// cache saying that picture is bound, so the next sprite with the same picture must find it
// bound, not the last glyph drawn.
TEST_F(TextDraw, ASpriteAfterTextOnItsPictureIsDrawnWithThatPicture) {
    TempDir dir;
    const std::string path =
        dir.write("red.png",
                  picture_files::png(4, 4, picture_files::solid(4, 4, picture_files::kRed), false));
    Texture* red = nullptr;
    {
        // Captures standard output just for the load, so nothing printed there mixes with the
        // test's own output.
        const CaptureStdout quiet;
        red = TextureCache::acquire(path.c_str());
    }
    ASSERT_GT(red->id, 0);
    TextSprite label = makeText(-300.0f, 100.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    label.texture = red;
    label.formatText("HHHH");
    label.draw();
    // The record names red even though the glyph lists have bound textures of their own. The
    // sprite below relies on that record, which is the situation under test.
    ASSERT_EQ(boundTextureId, red->id);

    Sprite field;
    // Fills the whole 800 by 600 area, so all three sample points lie on the sprite.
    field.scale = {static_cast<float>(kWidth), static_cast<float>(kHeight), 1.0f};
    field.texture = red;
    // Without blending the picture's colour arrives unmixed and can be compared exactly.
    field.blend = false;
    // Wipes the label, so the samples show the sprite alone.
    glClear(GL_COLOR_BUFFER_BIT);
    field.draw();
    const Frame frame = Frame::capture();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{-250, 60}, std::pair{350, -280}}) {
        const unsigned char* p = frame.at(x, y);
        EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{255, 0, 0}))
            << "at " << x << ", " << y;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextDraw, CodesFrom128UpAreSkipped) {
    // A second font's lists follow the first's, so an unchecked code 128 + c would draw the
    // second font's c.
    const Font neighbour("ARIBLK.TTF", 32);
    TextSprite plain = makeText(-300.0f, 100.0f);
    plain.formatText("HH");
    const Frame expected = drawOnWhite(plain);

    TextSprite mixed = makeText(-300.0f, 100.0f);
    // Only the two H bytes are below 128. The frame must equal that of "HH" byte for byte, so a
    // skipped code may not move the pen either.
    mixed.formatText("\xC8H\xC3\xA9\x80H\xFF");
    EXPECT_TRUE(drawOnWhite(mixed) == expected);

    TextSprite high = makeText(-300.0f, 100.0f);
    // The line break still counts between skipped codes, but neither line may leave a mark.
    high.formatText("\xC8\xC8\n\x80\xFF");
    EXPECT_TRUE(drawOnWhite(high).darkBox().empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextDraw, MissingFontDrawsNothingAndIsSafeToDelete) {
    CaptureStdout capture;
    auto missing = std::make_unique<Font>("missing-font.ttf", 32);
    // Exactly one line: the failed load must be reported, and reported once.
    EXPECT_EQ(countLinesStartingWith(capture.take(), "FT_New_Face failed loading font "), 1);

    TextSprite text(missing.get());
    text.position = {-300.0f, 100.0f, 0.0f};
    text.scale = {kScale, kScale, kScale};
    text.color = {0.0f, 0.0f, 0.0f, 1.0f};
    text.formatText("Lives: %d\nSorted: %d", 10, 0);
    EXPECT_TRUE(drawOnWhite(text).darkBox().empty());
    // Deletes the font before the error check, so that GL errors from freeing a font that never
    // loaded are caught too. The text still points at it and must not be drawn again.
    missing.reset();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Everything draw must leave as it found it.
struct GLSnapshot {
    // A push without its pop, or the reverse, shows up as a changed depth even when the top matrix
    // looks the same.
    GLint modelviewDepth = 0, projectionDepth = 0, textureDepth = 0, attribDepth = 0;
    GLint matrixMode = 0, listBase = 0;
    GLboolean lighting = 0, depthTest = 0, texture2d = 0, blend = 0;
    // The size is given in parentheses because braces would make a vector with the single element
    // 16.
    std::vector<GLfloat> modelview = std::vector<GLfloat>(16);
    std::vector<GLfloat> texture = std::vector<GLfloat>(16);

    static GLSnapshot take() {
        GLSnapshot s;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelviewDepth);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
        glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &s.textureDepth);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &s.attribDepth);
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetIntegerv(GL_LIST_BASE, &s.listBase);
        s.lighting = glIsEnabled(GL_LIGHTING);
        s.depthTest = glIsEnabled(GL_DEPTH_TEST);
        s.texture2d = glIsEnabled(GL_TEXTURE_2D);
        s.blend = glIsEnabled(GL_BLEND);
        // GL writes 16 floats through this pointer, so the vector must already have its full size.
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview.data());
        glGetFloatv(GL_TEXTURE_MATRIX, s.texture.data());
        return s;
    }
};

void expectSame(const GLSnapshot& before, const GLSnapshot& after) {
    EXPECT_EQ(after.modelviewDepth, before.modelviewDepth);
    EXPECT_EQ(after.projectionDepth, before.projectionDepth);
    EXPECT_EQ(after.textureDepth, before.textureDepth);
    EXPECT_EQ(after.attribDepth, before.attribDepth);
    EXPECT_EQ(after.matrixMode, before.matrixMode);
    EXPECT_EQ(after.listBase, before.listBase);
    EXPECT_EQ(after.lighting, before.lighting);
    EXPECT_EQ(after.depthTest, before.depthTest);
    EXPECT_EQ(after.texture2d, before.texture2d);
    // Blending is the sprite caches' business: it must match what they recorded.
    EXPECT_EQ(after.blend == GL_TRUE, blendEnabled);
    // Compared exactly, because a push and pop brings back the very same floats, while undoing a
    // transform by its inverse could leave rounding errors.
    EXPECT_EQ(after.modelview, before.modelview);
    EXPECT_EQ(after.texture, before.texture);
}

struct StateCase {
    const char* name;
    bool texTransform;
    const char* text;  // null: formatText(nullptr)
};

// GoogleTest finds this by argument lookup and uses it to name the case in failure messages.
void PrintTo(const StateCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds only the parameter interface, since TextDraw already derives from Test and TestWithParam
// would bring in a second Test base.
class TextDrawState : public TextDraw, public ::testing::WithParamInterface<StateCase> {};

TEST_P(TextDrawState, LeavesStacksModeEnablesAndListBaseAsTheyWere) {
    // Lighting, depth testing and a list base of 7 all differ from GL's defaults. A draw that
    // reset them to the defaults instead of restoring them would be caught.
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glListBase(7);
    TextSprite text = makeText(-100.0f, 0.0f);
    text.texTransform = GetParam().texTransform;
    // Not zero, so that a texture offset left behind by the cases with texTransform set would show
    // in the texture matrix.
    text.texOffset = {0.25f, 0.5f};
    if (GetParam().text != nullptr) {
        // Passes the text as an argument, so that it is not itself read as a format.
        text.formatText("%s", GetParam().text);
    } else {
        // Called through a pointer, which carries no format checking: the null is the point.
        void (TextSprite::*const format)(const char*, ...) = &TextSprite::formatText;
        (text.*format)(nullptr);
    }

    // Taken after all the setup, so any difference found later comes from draw alone.
    const GLSnapshot before = GLSnapshot::take();
    text.draw();
    expectSame(before, GLSnapshot::take());
    // This text has no picture of its own, so the record must still say that nothing is bound, as
    // SetUp left it.
    EXPECT_EQ(boundTextureId, -1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // SetUp does not reset these three, so they are put back by hand for the tests that follow.
    // The checks above do not stop the test on failure, so this is reached either way.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glListBase(0);
}

// The cases with high codes, empty text or a null format have no glyph to draw, and stacks and
// enables must balance there as well.
INSTANTIATE_TEST_SUITE_P(Cases, TextDrawState,
                         ::testing::Values(StateCase{"TwoLines", false, "Hi\nthere"},
                                           StateCase{"TwoLinesTextureMatrix", true, "Hi\nthere"},
                                           StateCase{"HighCodes", false, "\x80\xFF"},
                                           StateCase{"Empty", false, ""},
                                           StateCase{"NullFormat", false, nullptr},
                                           StateCase{"NullFormatTextureMatrix", true, nullptr}),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                             return info.param.name;
                         });

}  // namespace
