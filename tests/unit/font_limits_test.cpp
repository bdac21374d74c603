// Fonts that would cost more than a font should: oversized glyphs, sizes the font cannot give,
// files cut short. Each is told in one line, and the font stays usable.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "font_test_files.h"
#include "render/font.h"
#include "render/glyph_raster.h"
#include "support/capture_stdout.h"
#include "support/gl_test_context.h"

namespace {

constexpr char kGameFont[] = "ARIBLK.TTF";

int lineCount(const std::string& text) {
    int lines = 0;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

// 9 points are 12 pixels, and 52 is a little over four times that; 100 points are 133 pixels,
// where the cap of 256 takes over. 1 << 30 would overflow a 32-bit int if simply multiplied by 96,
// and sizes of 0 and below share the smallest bound.
TEST(MaxGlyphSide, AFewTimesTheSizeAndNeverOver256) {
    EXPECT_EQ(maxGlyphSide(32), 172);  // 32 points at 96 dpi are 42.7 pixels
    EXPECT_EQ(maxGlyphSide(9), 52);
    EXPECT_EQ(maxGlyphSide(100), 256);
    EXPECT_EQ(maxGlyphSide(1 << 30), 256);
    EXPECT_EQ(maxGlyphSide(0), 8);
    EXPECT_EQ(maxGlyphSide(-5), 8);
}

TEST(RasteriseFont, TheGameFontFitsWellWithinTheBound) {
    CaptureStdout out;
    const std::vector<GlyphRaster> glyphs = rasteriseFontFile(kGameFont, 32);
    EXPECT_EQ(out.take(), "");
    ASSERT_EQ(glyphs.size(), 128u);
    int widest = 0;
    for (const GlyphRaster& glyph : glyphs) {
        EXPECT_TRUE(glyph.made);
        widest = std::max({widest, glyph.width, glyph.rows});
    }
    EXPECT_LT(widest, maxGlyphSide(32) / 2);
}

// The game font with its units per em turned from 2048 to 64: every outline is 32 times too
// large, and once made every glyph texture of several megabytes.
TEST(RasteriseFont, GlyphsFarLargerThanTheSizeAreLeftOutInOneLine) {
    const std::string font = truetype_edit::withUnitsPerEm(truetype_edit::readFile(kGameFont), 64);
    ASSERT_GT(font.size(), 1000u);
    CaptureStdout out;
    const std::vector<GlyphRaster> glyphs = rasteriseFont(
        reinterpret_cast<const unsigned char*>(font.data()), font.size(), 32, "tampered.ttf");
    const std::string text = out.take();
    ASSERT_EQ(glyphs.size(), 128u);
    int leftOut = 0;
    for (const GlyphRaster& glyph : glyphs) {
        leftOut += glyph.made ? 0 : 1;
        EXPECT_LE(glyph.width, maxGlyphSide(32));
        EXPECT_LE(glyph.rows, maxGlyphSide(32));
    }
    EXPECT_GT(leftOut, 60) << "the visible characters are all far too large";
    // The expected count comes from the glyphs that were not made, so the message and the returned
    // list must agree. 172 is maxGlyphSide(32).
    EXPECT_EQ(text, "Glyph larger than 172 pixels: " + std::to_string(leftOut) +
                        " characters of font tampered.ttf left out\n");
}

// The bitmap font comes in size 9 only and cannot be scaled to 20. The second call, on the same
// file, shows that the refusal came from the size and not from the font.
TEST(RasteriseFont, ABitmapFontWithoutTheSizeIsRefusedInOneLine) {
    TempDir dir;
    const std::string path = dir.write("tiny.bdf", tiny_font::bdf());
    CaptureStdout out;
    EXPECT_TRUE(rasteriseFontFile(path.c_str(), 20).empty());
    EXPECT_EQ(out.take(), "FT_Set_Char_Size failed for font " + path + ": invalid pixel size\n");
    EXPECT_EQ(rasteriseFontFile(path.c_str(), tiny_font::kSize).size(), 128u);
}

// Cut anywhere, the game font gives at most one line, and whatever glyphs come out are sound.
TEST(RasteriseFont, ATruncatedFontWritesAtMostOneLine) {
    const std::string whole = truetype_edit::readFile(kGameFont);
    // The cuts break the file in different ways: no bytes at all, one byte short of the 12-byte
    // header, after three of the 16-byte table directory entries, and then at points further in,
    // up to 1000 bytes before the end.
    for (const std::size_t keep :
         {std::size_t{0}, std::size_t{11}, std::size_t{12 + 16 * 3}, whole.size() / 50,
          whole.size() / 4, whole.size() / 2, whole.size() - 1000}) {
        SCOPED_TRACE("kept " + std::to_string(keep) + " bytes");
        const std::string cut = whole.substr(0, keep);
        CaptureStdout out;
        const std::vector<GlyphRaster> glyphs = rasteriseFont(
            reinterpret_cast<const unsigned char*>(cut.data()), cut.size(), 32, "cut.ttf");
        EXPECT_LE(lineCount(out.take()), 1);
        for (const GlyphRaster& glyph : glyphs) {
            if (glyph.made) {
                // Two bytes for each texel, luminance and alpha; the sides are those of the padded
                // texture, not of the glyph.
                EXPECT_EQ(glyph.texels.size(),
                          static_cast<std::size_t>(glyph.size.texW) * glyph.size.texH * 2);
            }
        }
    }
}

class FontLimitsGL : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGLContext();
        // OpenGL keeps an error until it is read, so one left by an earlier test would fail the
        // last check here.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
};

TEST_F(FontLimitsGL, ATamperedFontMakesNoLargeTexturesAndStillDraws) {
    TempDir dir;
    const std::string path = dir.write(
        "tampered.ttf", truetype_edit::withUnitsPerEm(truetype_edit::readFile(kGameFont), 64));
    CaptureStdout out;
    // Held by pointer so that reset() can run the destructor before the final error check.
    auto font = std::make_unique<Font>(path.c_str(), 32);
    EXPECT_EQ(lineCount(out.take()), 1);
    for (int c = 0; c < 128; ++c) {
        GLint width = 0;
        GLint height = 0;
        glBindTexture(GL_TEXTURE_2D, font->textures[c]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        // The limit is 256 and not 172, because texture sides are rounded up to a power of two.
        EXPECT_LE(width, 256) << c;
        EXPECT_LE(height, 256) << c;
    }
    const GLubyte text[] = "Lives: 10";
    // Each byte of the text is added to the list base, so 'L' calls list listBase + 76.
    glListBase(static_cast<GLuint>(font->listBase));
    // 9 is the length of the text without its terminating null.
    glCallLists(9, GL_UNSIGNED_BYTE, text);
    font.reset();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
