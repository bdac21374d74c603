/*
 * Checks Font from its arithmetic up to the pixels OpenGL holds. The first tests need no OpenGL:
 * they cover rounding to powers of two, the share of a texture that a glyph fills, and the copying
 * of bitmap rows into luminance and alpha pairs. The FontGL tests then build fonts in an OpenGL
 * context, read glyph textures back through readGlyph, and compare texels, messages and object
 * names. OpenGL state outlives a test, so the fixture drains old errors first and the sprite test
 * resets the remembered binding when it ends.
 */
#include "render/font.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "font_test_files.h"
#include "picture_test_files.h"
#include "render/sprite.h"
#include "render/texture.h"
#include "render/texture_cache.h"
#include "support/capture_stdout.h"
#include "support/gl_readback.h"
#include "support/gl_test_context.h"
#include "support/temp_dir.h"

namespace {

constexpr char kGameFont[] = "ARIBLK.TTF";

struct PowerCase {
    int n;
    int expected;
};

// Zero and negative numbers give 1, so even a glyph without ink gets a texture side that OpenGL
// accepts. 1 << 30 is the largest power of two a 32-bit int holds and must come back without one
// more doubling.
TEST(NextPowerOfTwo, RoundsUpFromOne) {
    const PowerCase cases[] = {{-7, 1},
                               {0, 1},
                               {1, 1},
                               {2, 2},
                               {3, 4},
                               {5, 8},
                               {12, 16},
                               {20, 32},
                               {32, 32},
                               {33, 64},
                               {1 << 30, 1 << 30}};
    for (const PowerCase& c : cases) {
        EXPECT_EQ(nextPowerOfTwo(c.n), c.expected) << "n = " << c.n;
    }
}

struct SizeCase {
    int width;
    int rows;
    GlyphTextureSize expected;
};

// xr and yr are the parts of the texture that the glyph covers: 5 by 12 goes into 8 by 16, giving
// 5 / 8 = 0.625 and 12 / 16 = 0.75. An empty glyph gets one texel and covers none of it.
TEST(GlyphTextureSize, PowerOfTwoSidesAndCoveredShare) {
    const SizeCase cases[] = {
        {5, 12, {8, 16, 0.625f, 0.75f}},
        {0, 0, {1, 1, 0.0f, 0.0f}},
        {1, 1, {1, 1, 1.0f, 1.0f}},
        {32, 20, {32, 32, 1.0f, 0.625f}},
        {33, 1, {64, 1, 33.0f / 64.0f, 1.0f}},
        {1, 9, {1, 16, 1.0f, 9.0f / 16.0f}},
    };
    for (const SizeCase& c : cases) {
        const GlyphTextureSize size = glyphTextureSize(c.width, c.rows);
        SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.rows));
        EXPECT_EQ(size.texW, c.expected.texW);
        EXPECT_EQ(size.texH, c.expected.texH);
        EXPECT_FLOAT_EQ(size.xr, c.expected.xr);
        EXPECT_FLOAT_EQ(size.yr, c.expected.yr);
    }
}

// A 5 by 12 bitmap with distinct coverage bytes, stored with padded rows; the padding holds a
// marker that must never reach the texture.
class GlyphTexels : public ::testing::Test {
protected:
    static constexpr int kWidth = 5;
    static constexpr int kRows = 12;
    static constexpr int kPitch = 8;
    static constexpr unsigned char kPadding = 0xEE;

    // Distinct for each pixel and never 0 or the padding: values run from 1 to 11 * 16 + 4 + 1 =
    // 181, while the padding is 238. A misplaced pixel therefore shows up as a wrong value.
    static unsigned char coverage(int i, int j) {
        return static_cast<unsigned char>(i * 16 + j + 1);
    }

    static std::vector<unsigned char> paddedBitmap(bool bottomUp) {
        std::vector<unsigned char> bytes(static_cast<std::size_t>(kPitch) * kRows, kPadding);
        for (int i = 0; i < kRows; ++i) {
            // Stored bottom up, image row 0 becomes row 11 of the buffer and starts at byte 88.
            const int stored = bottomUp ? kRows - 1 - i : i;
            for (int j = 0; j < kWidth; ++j) {
                bytes[stored * kPitch + j] = coverage(i, j);
            }
        }
        return bytes;
    }

    static void expectTexture(const std::vector<unsigned char>& texels) {
        // Fatal, because the loops below index up to this size. It ends only this helper, not the
        // calling test.
        ASSERT_EQ(texels.size(), 8u * 16u * 2u);
        for (int i = 0; i < 16; ++i) {
            for (int j = 0; j < 8; ++j) {
                const unsigned char want = (i < kRows && j < kWidth) ? coverage(i, j) : 0;
                const std::size_t at = static_cast<std::size_t>(i * 8 + j) * 2;
                EXPECT_EQ(texels[at], want) << "luminance at row " << i << " column " << j;
                EXPECT_EQ(texels[at + 1], want) << "alpha at row " << i << " column " << j;
            }
        }
    }
};

TEST_F(GlyphTexels, ReadsRowsAtThePitchTopRowFirst) {
    const std::vector<unsigned char> bitmap = paddedBitmap(false);
    expectTexture(glyphTexels(bitmap.data(), kWidth, kRows, kPitch, 8, 16));
}

TEST_F(GlyphTexels, NegativePitchStillPutsTheTopRowFirst) {
    const std::vector<unsigned char> bitmap = paddedBitmap(true);
    // This is the lowest address, which holds the bottom row. With a pitch of -8, glyphTexels has
    // to take its first row from byte 88 and walk back.
    const unsigned char* bottomRowFirst = bitmap.data();
    expectTexture(glyphTexels(bottomRowFirst, kWidth, kRows, -kPitch, 8, 16));
}

// Three rows go into a texture four high, so the last pair is filled with zeros.
TEST(GlyphTexelsEdges, OneWideGlyphPacksTwoBytesPerRow) {
    const unsigned char column[3] = {10, 20, 30};
    const std::vector<unsigned char> texels = glyphTexels(column, 1, 3, 1, 1, 4);
    EXPECT_EQ(texels, (std::vector<unsigned char>{10, 10, 20, 20, 30, 30, 0, 0}));
}

TEST(GlyphTexelsEdges, EmptyBitmapGivesOneClearTexel) {
    // The null pointer must not be read when there are no rows.
    EXPECT_EQ(glyphTexels(nullptr, 0, 0, 0, 1, 1), (std::vector<unsigned char>{0, 0}));
}

// What one glyph's texture holds, read back from OpenGL.
struct GlyphImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // Sums alpha, the fourth byte of each texel, as a measure of how much ink the glyph has.
    long coverageSum() const {
        long sum = 0;
        for (std::size_t i = 3; i < rgba.size(); i += 4) {
            sum += rgba[i];
        }
        return sum;
    }
};

// Leaves the glyph's texture bound. The cast keeps the index from going negative where char is
// signed.
GlyphImage readGlyph(const Font& font, char c) {
    GlyphImage image;
    glBindTexture(GL_TEXTURE_2D, font.textures[static_cast<unsigned char>(c)]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &image.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &image.height);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

bool isPowerOfTwo(int n) {
    // n & (n - 1) clears the lowest set bit: 16 & 15 is 0, while 12 & 11 is 8. Zero would pass
    // that test, hence the first condition.
    return n > 0 && (n & (n - 1)) == 0;
}

class FontGL : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGLContext();
        while (glGetError() != GL_NO_ERROR) {
        }
    }
};

struct HeightCase {
    int size;
    float height;
};

TEST_F(FontGL, HeightIsTheSizeRoundedUpToAPowerOfTwo) {
    const HeightCase cases[] = {{32, 32.0f}, {20, 32.0f}, {1, 1.0f}};
    for (const HeightCase& c : cases) {
        const Font font(kGameFont, c.size);
        EXPECT_EQ(font.height, c.height) << "size " << c.size;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Both fonts report a height of 32, so glyphs rasterised from the height would hold the same ink
// and give a ratio of 1. The upper bound of 0.55 rules that out.
TEST_F(FontGL, GlyphsAreRasterisedAtTheSizeAskedForNotTheHeight) {
    const Font small(kGameFont, 20);
    const Font large(kGameFont, 32);
    ASSERT_EQ(small.height, large.height);
    const double ratio = static_cast<double>(readGlyph(small, 'H').coverageSum()) /
                         static_cast<double>(readGlyph(large, 'H').coverageSum());
    // Ink grows with the square of the size: (20 / 32)^2 is about 0.39.
    EXPECT_GT(ratio, 0.25);
    EXPECT_LT(ratio, 0.55);
}

TEST_F(FontGL, GlyphTexturesHoldCoverageAsLuminanceAndAlpha) {
    const Font font(kGameFont, 32);
    for (const char c : std::string("HgW|.")) {
        SCOPED_TRACE(std::string("glyph ") + c);
        const GlyphImage image = readGlyph(font, c);
        EXPECT_TRUE(isPowerOfTwo(image.width)) << image.width;
        EXPECT_TRUE(isPowerOfTwo(image.height)) << image.height;
        bool solid = false;
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            const unsigned char alpha = image.rgba[i + 3];
            // A luminance and alpha texture reads back with its luminance in red, green and blue,
            // so equal channels mean that both stored bytes were the same.
            ASSERT_EQ(image.rgba[i], alpha);
            ASSERT_EQ(image.rgba[i + 1], alpha);
            ASSERT_EQ(image.rgba[i + 2], alpha);
            solid = solid || alpha == 255;
        }
        EXPECT_TRUE(solid) << "a heavy glyph has fully covered texels";
    }
}

TEST_F(FontGL, SpaceGetsOneClearTexel) {
    const Font font(kGameFont, 32);
    const GlyphImage space = readGlyph(font, ' ');
    EXPECT_EQ(space.width, 1);
    EXPECT_EQ(space.height, 1);
    EXPECT_EQ(space.rgba, (std::vector<unsigned char>{0, 0, 0, 0}));
}

TEST_F(FontGL, SetsUnpackAlignmentToOneItself) {
    // 4 is OpenGL's default, set again here so that the 1 found below can only come from the Font
    // constructor.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const Font font(kGameFont, 32);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1);
}

// The sprites remember which texture they left bound: a font built between two sprites that
// share a picture must not leave the second one drawn with a glyph's texture.
TEST_F(FontGL, BuiltBetweenTwoSpritesOfOnePictureLeavesTheSecondItsOwn) {
    using picture_files::png;
    using picture_files::solid;
    TempDir dir;
    CaptureStdout quiet;
    Texture* red = TextureCache::acquire(
        dir.write("red.png", png(4, 4, solid(4, 4, picture_files::kRed), false)).c_str());
    ASSERT_GT(red->id, 0);
    glDisable(GL_TEXTURE_2D);
    // -1 matches no texture's name, so the first draw has to bind its picture itself.
    boundTextureId = -1;
    Sprite first;
    first.scale = {800.0f, 600.0f, 1.0f};
    first.texture = red;
    first.blend = false;
    Sprite second = first;
    first.draw();

    const Font font(kGameFont, 32);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, red->id);
    // Wipes what the first sprite drew, so the red pixel below can only come from the second.
    glClear(GL_COLOR_BUFFER_BIT);
    second.draw();

    EXPECT_EQ(pixelAt(0, 0), (std::array<int, 3>{255, 0, 0}));
    glDisable(GL_TEXTURE_2D);
    // Later tests must not inherit a remembered binding that other code has changed since.
    boundTextureId = -1;
}

TEST_F(FontGL, OwnsOneHundredTwentyEightListsAndTextureNames) {
    const Font font(kGameFont, 32);
    ASSERT_NE(font.listBase, 0);
    for (int c = 0; c < 128; ++c) {
        EXPECT_NE(font.textures[c], 0u) << c;
        EXPECT_TRUE(glIsList(static_cast<GLuint>(font.listBase + c))) << c;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FontGL, DestructorFreesListsAndTextures) {
    // Both names are copied out, since the font is gone when they are checked after the block.
    int listBase = 0;
    GLuint someTexture = 0;
    {
        const Font font(kGameFont, 32);
        listBase = font.listBase;
        someTexture = font.textures['A'];
        ASSERT_TRUE(glIsTexture(someTexture));
    }
    EXPECT_FALSE(glIsList(static_cast<GLuint>(listBase + 'A')));
    EXPECT_FALSE(glIsTexture(someTexture));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FontGL, UnusableFontFileWritesOneLineAndLeavesAnEmptyFont) {
    TempDir dir;
    // Opening a pipe for reading normally blocks until a writer appears, so this case would hang
    // if the kind of file were not checked first.
    const std::string fifo = dir.file("fifo.ttf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // A link to itself makes opening fail with ELOOP, which is where the system's wording in the
    // table comes from.
    const std::string loop = dir.file("loop.ttf");
    ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
    // Each line says why, in FreeType's words when the bytes were read.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {"no-such-font.ttf", "no such file"},
        {dir.write("garbage.ttf", "this is not a font at all"), "invalid stream operation"},
        {dir.write("empty.ttf", ""), "is empty"},
        {dir.path(), "is a folder"},
        {fifo, "is not a plain file"},
        {loop, "cannot be opened: Too many levels of symbolic links"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        CaptureStdout capture;
        auto font = std::make_unique<Font>(path.c_str(), 32);
        EXPECT_EQ(capture.take(), "FT_New_Face failed loading font " + path + ": " + reason + "\n");
        EXPECT_EQ(font->height, 32.0f);
        EXPECT_NE(font->listBase, 0);
        // Starts at -1 so that a query that writes nothing is not taken for a width of 0.
        GLint width = -1;
        glBindTexture(GL_TEXTURE_2D, font->textures['A']);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, 0) << "no glyph was uploaded";
        font.reset();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(FontGL, OneBitGlyphsBecomeFullCoverageAtTheirPitch) {
    TempDir dir;
    const std::string path = dir.write("tiny.bdf", tiny_font::bdf());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    CaptureStdout capture;
    const Font font(path.c_str(), tiny_font::kSize);
    EXPECT_EQ(capture.take(), "");
    EXPECT_EQ(font.height, 16.0f);

    const GlyphImage a = readGlyph(font, 'A');
    ASSERT_EQ(a.width, 8);
    ASSERT_EQ(a.height, 16);
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 8; ++j) {
            const bool inside = i < tiny_font::kARows && j < tiny_font::kAWidth;
            // inside is tested first, so the 12 entries of the row table are not read for rows 12
            // to 15.
            const unsigned char want = inside && tiny_font::aCovered(i, j) ? 255 : 0;
            const unsigned char* texel = &a.rgba[static_cast<std::size_t>(i * 8 + j) * 4];
            EXPECT_EQ(texel[0], want) << "row " << i << " column " << j;
            EXPECT_EQ(texel[3], want) << "row " << i << " column " << j;
        }
    }

    // One texel wide: rows of two bytes, which only upload right with unpack alignment 1.
    const GlyphImage i = readGlyph(font, 'I');
    ASSERT_EQ(i.width, 1);
    ASSERT_EQ(i.height, 4);
    for (int row = 0; row < 4; ++row) {
        // With alignment 4, OpenGL would look for each two-byte row 4 bytes after the last, so row
        // 1 would take the bytes of row 2.
        const unsigned char want = row < 3 && tiny_font::kIColumn[row] != 0 ? 255 : 0;
        EXPECT_EQ(i.rgba[row * 4 + 3], want) << "row " << row;
    }
}

// A glyph left out for its size would write a line, so silence means that none was.
TEST_F(FontGL, GoodFontWritesNothing) {
    CaptureStdout capture;
    const Font font(kGameFont, 32);
    EXPECT_EQ(capture.take(), "");
}

}  // namespace
