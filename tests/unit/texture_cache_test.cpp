/*
 * Checks that the texture cache gives each path one record, remembers failed loads as well as good
 * ones, and leaves the OpenGL state that sprites rely on as it found it. The tests write small
 * pictures into a temporary folder, pass their paths to TextureCache::acquire, and compare the
 * returned record with the captured standard output and with what OpenGL reads back. The cache's
 * table is static and outlives a single test, so its size is judged by growth. Parameterized
 * suites push tables of opaque, transparent, unusable and differently shaped pictures through that
 * same route.
 */
#include "render/texture_cache.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "picture_test_files.h"
#include "render/sprite.h"
#include "render/texture.h"
#include "support/capture_stdout.h"
#include "support/gl_readback.h"
#include "support/gl_test_context.h"

namespace {

using picture_files::jpeg;
using picture_files::png;
using picture_files::quadrants;
using picture_files::solid;

// Reads from whichever texture is bound to GL_TEXTURE_2D, so the caller binds the one it means
// first. A query that fails writes nothing and leaves 0, which equals neither GL_LINEAR nor
// GL_REPEAT.
GLint textureParameter(GLenum which) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, which, &value);
    return value;
}

class TextureCacheTest : public ::testing::Test {
protected:
    // The loads make OpenGL calls, which need a current context; GoogleTest runs this before the
    // body of each test.
    void SetUp() override { ensureGLContext(); }

    // GoogleTest builds a new fixture object for each test, so the folder is not carried over from
    // one test to the next.
    TempDir dir;
};

TEST_F(TextureCacheTest, LoadsEachPathOnce) {
    const std::string path =
        dir.write("pic.png", png(4, 4, solid(4, 4, picture_files::kRed), false));
    CaptureStdout out;

    // Earlier tests in the process may have left records in the table, so the size is noted here
    // and checked later as entries + 1.
    const std::size_t entries = TextureCache::table().size();
    Texture* first = TextureCache::acquire(path.c_str());
    ASSERT_NE(first, nullptr);
    // take() hands over the text gathered so far and starts again from nothing, which is why the
    // later take() can expect an empty string.
    EXPECT_EQ(out.take(), "Loaded texture " + path + "\n");
    EXPECT_GT(first->id, 0);
    // The id is signed because a failed load holds -1; OpenGL's names are unsigned, hence the
    // cast.
    EXPECT_TRUE(glIsTexture(static_cast<GLuint>(first->id)));
    ASSERT_NE(first->path, nullptr);
    EXPECT_STREQ(first->path, path.c_str());

    // The file is gone: a second acquire must not look for it.
    std::remove(path.c_str());
    Texture* second = TextureCache::acquire(path.c_str());

    EXPECT_EQ(second, first);
    EXPECT_EQ(out.take(), "");
    // Each acquire counts as one use, whether it loaded the picture or only found its record.
    EXPECT_EQ(first->useCount, 2);
    EXPECT_EQ(TextureCache::table().size(), entries + 1);
    // No second texture was made (names are handed out in turn).
    EXPECT_FALSE(glIsTexture(static_cast<GLuint>(first->id + 1)));
}

// A picture uploaded ahead says nothing then; the first acquire hands out that very texture,
// reading no file, and says its line as a load would have; later acquires say nothing more.
TEST_F(TextureCacheTest, APreparedPictureIsSaidAndHandedOutAtItsFirstAcquire) {
    const std::string path =
        dir.write("early.png", png(4, 4, solid(4, 4, picture_files::kBlue), false));
    CaptureStdout out;
    const std::size_t entries = TextureCache::table().size();

    TextureCache::prepare(path.c_str());
    // The repeat must not upload the picture again; the check on id + 1 further down would notice
    // a second texture.
    TextureCache::prepare(path.c_str());
    EXPECT_EQ(out.take(), "");
    EXPECT_EQ(TextureCache::table().size(), entries) << "not acquired yet";

    // With the file removed, the acquire below can succeed only through the texture that prepare
    // uploaded.
    std::remove(path.c_str());
    Texture* record = TextureCache::acquire(path.c_str());
    EXPECT_EQ(out.take(), "Loaded texture " + path + "\n");
    ASSERT_GT(record->id, 0);
    EXPECT_TRUE(glIsTexture(static_cast<GLuint>(record->id)));
    EXPECT_FALSE(glIsTexture(static_cast<GLuint>(record->id + 1))) << "uploaded twice";
    EXPECT_STREQ(record->path, path.c_str());
    // Two prepares and one acquire give a count of 1: preparing is not a use.
    EXPECT_EQ(record->useCount, 1);
    EXPECT_TRUE(record->opaque);

    EXPECT_EQ(TextureCache::acquire(path.c_str()), record);
    EXPECT_EQ(record->useCount, 2);
    // Preparing a path that already has a record prints nothing either.
    TextureCache::prepare(path.c_str());
    EXPECT_EQ(out.take(), "");
}

// A picture that cannot be prepared is reported by the acquire that meets it, once, as ever.
TEST_F(TextureCacheTest, APictureThatFailsAheadIsReportedWhenAcquired) {
    // The two failures differ in kind: one path has no file behind it, the other has a file whose
    // bytes are no picture.
    const std::string missing = dir.path() + "/not-there.png";
    const std::string broken = dir.write("broken.png", "not a picture");
    CaptureStdout out;
    for (const std::string& path : {missing, broken}) {
        SCOPED_TRACE(path);
        TextureCache::prepare(path.c_str());
        EXPECT_EQ(out.take(), "");
        EXPECT_EQ(TextureCache::acquire(path.c_str())->id, -1);
        const std::string said = out.take();
        // rfind with position 0 can match only at the very start, so this asks whether the line
        // begins with the text. The reason after the path differs between the two files and is
        // left open.
        EXPECT_EQ(said.rfind("Couldn't load texture " + path, 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    }
}

TEST_F(TextureCacheTest, TwoSpritesAskingForOneJpegShareItsRecord) {
    const std::string path = dir.write("letter.jpg", jpeg(16, 16, quadrants(16, 16)));
    CaptureStdout out;
    Sprite first;
    Sprite second;
    const int id = first.setTexture(path.c_str());

    EXPECT_EQ(second.setTexture(path.c_str()), id);
    EXPECT_GT(id, 0);
    EXPECT_EQ(out.take(), "Loaded texture " + path + "\n");
    EXPECT_EQ(second.texture, first.texture);
    // The count is 2 because each sprite's setTexture acquires the record once.
    EXPECT_EQ(first.texture->useCount, 2);
}

TEST_F(TextureCacheTest, MissingFileIsReportedOnceAndKeptAsFailed) {
    const std::string path = dir.file("missing.png");
    // A texture of the test's own is bound beforehand, so that a failed load which bound something
    // else, or nothing, would show up in the binding read back below.
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    CaptureStdout out;

    Texture* first = TextureCache::acquire(path.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, -1);
    // A failed record keeps no path, unlike a loaded one, so code reading path must expect null.
    EXPECT_EQ(first->path, nullptr);
    EXPECT_EQ(first->useCount, 1);
    // A failed load leaves the texture binding alone.
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(other));

    // The first acquire left the count at 1, so the three passes take it to 2, 3 and 4. Failed
    // records count their uses just as loaded ones do.
    for (int count = 2; count <= 4; ++count) {
        EXPECT_EQ(TextureCache::acquire(path.c_str()), first);
        EXPECT_EQ(first->useCount, count);
        EXPECT_EQ(first->id, -1);
    }
    // Even when the file turns up later, the failed record stays.
    dir.write("missing.png", png(2, 2, solid(2, 2, picture_files::kBlue), false));
    EXPECT_EQ(TextureCache::acquire(path.c_str()), first);
    EXPECT_EQ(first->id, -1);

    // Five acquires have been made by now, and the text must still be the single line from the
    // first.
    const std::string text = out.take();
    EXPECT_EQ(text, "Couldn't load texture " + path + ": is missing\n");
}

TEST_F(TextureCacheTest, PathsAreComparedByTheirCharacters) {
    const std::string path =
        dir.write("same.png", png(2, 2, solid(2, 2, picture_files::kGreen), false));
    CaptureStdout out;

    Texture* first = nullptr;
    Texture* second = nullptr;
    {
        // Two buffers hold the same characters at different addresses. A table that compared
        // pointers would make two records here.
        std::vector<char> one(path.begin(), path.end());
        // A vector of characters has no terminator of its own, and acquire takes a C string.
        one.push_back('\0');
        std::vector<char> two(one);
        ASSERT_NE(one.data(), two.data());
        first = TextureCache::acquire(one.data());
        second = TextureCache::acquire(two.data());
        // Scribble over the caller's text: the record must not depend on it.
        std::fill(one.begin(), one.end() - 1, 'x');
        // Stopping at end() - 1 spares the terminator, so both buffers remain proper strings while
        // their characters change.
        std::fill(two.begin(), two.end() - 1, 'y');
    }

    // Both buffers are destroyed by now, so a record that had kept a caller's pointer would be
    // left with a dangling one.
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->useCount, 2);
    EXPECT_EQ(countLinesStartingWith(out.take(), "Loaded texture "), 1);
    ASSERT_NE(first->path, nullptr);
    EXPECT_STREQ(first->path, path.c_str());
    // A third address with the original characters still finds the record, so the key used for the
    // lookup survived the scribbling as well as the path did.
    EXPECT_EQ(TextureCache::acquire(path.c_str()), first);
}

TEST_F(TextureCacheTest, LoadSetsUpTheTextureAndLeavesRowsByteAligned) {
    const std::string path = dir.write("bound.png", png(10, 6, quadrants(10, 6), false));
    // Starting from 4 proves that the 1 read back below was set by the load. With 4, OpenGL would
    // step 32 bytes from row to row, while a row of 10 RGB pixels takes 30.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    CaptureStdout out;

    Texture* texture = TextureCache::acquire(path.c_str());

    ASSERT_GT(texture->id, 0);
    EXPECT_EQ(glInteger(GL_UNPACK_ALIGNMENT), 1);
    // A load puts the previous binding back, so the new texture has to be bound here before its
    // parameters can be read.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture->id));
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    // Level 0 reports a width of 0 until an image has been given to it, so any positive width
    // shows that the upload took place.
    EXPECT_GT(width, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The sprites remember which texture they left bound: a load in between two sprites that
// share a picture must not leave the second one drawn with the new picture.
TEST_F(TextureCacheTest, LoadBetweenTwoSpritesOfOnePictureLeavesTheSecondItsOwn) {
    CaptureStdout quiet;
    Texture* red = TextureCache::acquire(
        dir.write("red.png", png(4, 4, solid(4, 4, picture_files::kRed), false)).c_str());
    ASSERT_GT(red->id, 0);
    glDisable(GL_TEXTURE_2D);
    // Loaded textures have ids above 0, so -1 matches none of them and the first draw cannot take
    // the red picture for already bound.
    boundTextureId = -1;
    Sprite first;
    first.scale = {800.0f, 600.0f, 1.0f};
    first.texture = red;
    // The copy points at the same record as the first sprite, so by the sprites' own memory the
    // right picture is already bound when it draws.
    Sprite second = first;
    first.draw();

    const std::string bluePath =
        dir.write("blue.png", png(4, 4, solid(4, 4, picture_files::kBlue), false));
    ASSERT_GT(TextureCache::acquire(bluePath.c_str())->id, 0);
    // The load had to bind the blue texture to fill it; the red one must be back afterwards, or
    // the second sprite would be drawn blue.
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), red->id);
    // Wipes what the first sprite drew, so that the red pixel below can come only from the second.
    glClear(GL_COLOR_BUFFER_BIT);
    second.draw();

    const std::array<int, 3> redPixel = {255, 0, 0};
    EXPECT_EQ(pixelAt(0, 0), redPixel);
    glDisable(GL_TEXTURE_2D);
    // Texturing and the remembered id are shared by the whole process, so both are reset for the
    // tests that follow.
    boundTextureId = -1;
}

// Texturing stays as the sprites' cache left it, on or off.
TEST_F(TextureCacheTest, LoadLeavesTexturingSwitchedAsItWas) {
    CaptureStdout quiet;
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        if (on) {
            glEnable(GL_TEXTURE_2D);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        // Each pass needs a path of its own: a repeated one would be answered from the table, and
        // no load would run with texturing switched on.
        const std::string path =
            dir.write(on ? "on.png" : "off.png", png(4, 4, quadrants(4, 4), false));
        ASSERT_GT(TextureCache::acquire(path.c_str())->id, 0);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, on);
    }
    glDisable(GL_TEXTURE_2D);
}

// Whether a picture can be drawn without blending, by how it is stored.
struct OpacityCase {
    // Also serves as the test's name suffix, which GoogleTest limits to letters, digits and
    // underscores.
    const char* name;
    std::string bytes;
    bool opaque;
};

// GoogleTest prints a parameter through this operator when a test fails; without it the raw bytes
// of the struct would be shown.
std::ostream& operator<<(std::ostream& out, const OpacityCase& c) {
    return out << c.name;
}

std::vector<OpacityCase> opacityCases() {
    std::vector<picture_files::Rgba> oneClear = quadrants(8, 8);
    // One texel in the midst of 64 is fully clear, so looking at the first or last alone would
    // miss it.
    oneClear[37].a = 0;
    std::vector<picture_files::Rgba> oneFaint = quadrants(8, 8);
    // Index 63 is the last of the 64 texels, and 254 is one step below full. A scan that stops
    // early, or that looks only for an alpha of 0, would wrongly call this picture opaque.
    oneFaint[63].a = 254;
    const std::vector<picture_files::Rgba> fullPalette(256, picture_files::kGreen);
    return {
        {"RgbPng", png(8, 8, quadrants(8, 8), false), true},
        {"Jpeg", jpeg(8, 8, quadrants(8, 8)), true},
        {"RgbaPngAllFull", png(8, 8, quadrants(8, 8), true), true},
        {"RgbaPngOneClearTexel", png(8, 8, oneClear, true), false},
        {"RgbaPngLastTexelFaint", png(8, 8, oneFaint, true), false},
        // Loads, though DevIL keeps it as indices, which count as transparent.
        {"PalettePngFullPalette", picture_files::palettePng(8, 8, fullPalette, 255), false},
    };
}

class TextureOpacityTest : public TextureCacheTest,
                           public ::testing::WithParamInterface<OpacityCase> {};

TEST_P(TextureOpacityTest, OpaqueOnlyWithoutTransparentTexels) {
    // The extension has to suit the content, since a PNG named .jpg is refused. The type is
    // therefore read from the first four bytes of the picture.
    const bool isPng = GetParam().bytes.compare(0, 4, "\x89PNG") == 0;
    const std::string path = dir.write(isPng ? "picture.png" : "picture.jpg", GetParam().bytes);
    CaptureStdout quiet;
    const Texture* texture = TextureCache::acquire(path.c_str());
    // A failed load is not opaque either, so without this check the cases that expect false would
    // pass even when nothing was loaded.
    ASSERT_GT(texture->id, 0);
    EXPECT_EQ(texture->opaque, GetParam().opaque);
}

INSTANTIATE_TEST_SUITE_P(Pictures, TextureOpacityTest, ::testing::ValuesIn(opacityCases()),
                         [](const ::testing::TestParamInfo<OpacityCase>& info) {
                             return info.param.name;
                         });

TEST_F(TextureCacheTest, FailedLoadIsNotOpaque) {
    CaptureStdout quiet;
    EXPECT_FALSE(TextureCache::acquire(dir.file("missing.jpg").c_str())->opaque);
}

// Files that cannot be used, as they might be found in img/, and the reason the line gives.
struct BadFile {
    // The whole file name, extension included, because the extension decides which format the
    // content is held to.
    const char* name;
    std::string bytes;
    // Compared in full, as the text between the path with its colon and the end of the line.
    const char* reason;
};

std::ostream& operator<<(std::ostream& out, const BadFile& file) {
    return out << file.name;
}

std::vector<BadFile> badFiles() {
    const std::string good = png(16, 16, quadrants(16, 16), false);
    const std::string goodJpeg = jpeg(16, 16, quadrants(16, 16));
    std::string garbage;
    for (int i = 0; i < 300; ++i) {
        // Gives the same bytes on every run: 11, 84, 157, 230, then 303 & 0xFF = 47. The first is
        // neither a PNG's 0x89 nor a JPEG's 0xFF.
        garbage.push_back(static_cast<char>((i * 73 + 11) & 0xFF));
    }
    const char* const huge = "30000 by 30000 pixels is more than 4096 on a side";
    // A frame of 12-bit samples, and a lossless one, which libjpeg does not read.
    std::string twelveBit = goodJpeg;
    // FF C0 opens a baseline frame: two bytes of marker, two of length, then the bits per sample
    // at offset 4. The edit relies on the encoder having written a baseline frame.
    twelveBit[goodJpeg.find("\xFF\xC0") + 4] = 12;
    std::string lossless = goodJpeg;
    // Only the second marker byte changes, turning FF C0 into FF C3, the lossless kind of frame.
    lossless[goodJpeg.find("\xFF\xC0") + 1] = static_cast<char>(0xC3);
    // The cuts are chosen by the layout of the formats. A PNG's signature is 8 bytes, and 20 bytes
    // end inside the header chunk: signature, 4 of length, 4 of type and 4 of its 13 data bytes.
    // Dropping 8 bytes from the JPEG takes its end marker and the last of its coded pixels.
    return {
        {"empty.png", "", "is empty"},
        {"empty.jpg", "", "is empty"},
        {"garbage.png", garbage, "not a PNG file"},
        {"garbage.jpg", garbage, "not a JPEG file"},
        {"signature_only.png", good.substr(0, 8), "not a PNG file"},
        {"truncated_header.png", good.substr(0, 20), "not a PNG file"},
        {"truncated_pixels.png", good.substr(0, good.size() / 2),
         "has a chunk running past its end"},
        {"jpeg_start_only.jpg", std::string("\xFF\xD8\xFF\xE0", 4), "not a JPEG file"},
        {"truncated_pixels.jpg", goodJpeg.substr(0, goodJpeg.size() - 8),
         "ends before its pixels do"},
        {"bad_crc.png", picture_files::withBadCrc(good), "libpng could not decode it"},
        {"twelve_bit.jpg", twelveBit, "libjpeg could not decode it"},
        {"lossless.jpg", lossless, "libjpeg could not decode it"},
        // DevIL would look every pixel up in the one colour given, and read past it.
        {"short_palette.png", picture_files::palettePng(4, 4, {picture_files::kRed}, 255),
         "has a palette of 1 colour for 8-bit pixels, which need 256"},
        {"png_named_jpg.jpg", good, "not a JPEG file"},
        {"jpeg_named_png.png", goodJpeg, "not a PNG file"},
        {"gif_type.gif", good, "not a .png or .jpg file"},
        // Small files whose headers promise pictures of gigabytes: refused unread.
        {"huge.png", picture_files::withHeaderSize(good, 30000, 30000), huge},
        {"huge.jpg", picture_files::withHeaderSize(goodJpeg, 30000, 30000), huge},
    };
}

class BadTextureFileTest : public TextureCacheTest,
                           public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadTextureFileTest, IsReportedOnceAndKeptAsFailed) {
    const BadFile& bad = GetParam();
    const std::string path = dir.write(bad.name, bad.bytes);
    CaptureStdout out;

    Texture* texture = TextureCache::acquire(path.c_str());
    // The second acquire should add a use but no second line, which the exact comparison below
    // would catch.
    TextureCache::acquire(path.c_str());

    EXPECT_EQ(out.take(), "Couldn't load texture " + path + ": " + bad.reason + "\n");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->useCount, 2);
    EXPECT_EQ(texture->id, -1);
    EXPECT_EQ(texture->path, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, BadTextureFileTest, ::testing::ValuesIn(badFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             // GoogleTest refuses dots in test names, so empty.png becomes
                             // empty_png. The extension stays in the name because it is all that
                             // separates empty.png from empty.jpg.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == '.') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

TEST_F(TextureCacheTest, FolderInsteadOfFileFails) {
    CaptureStdout out;
    Texture* texture = TextureCache::acquire(dir.path().c_str());
    EXPECT_EQ(out.take(), "Couldn't load texture " + dir.path() + ": is a folder\n");
    EXPECT_EQ(texture->id, -1);
}

// A pipe in the picture's place would block a plain open until someone writes to it.
TEST_F(TextureCacheTest, PipeInsteadOfFileFailsWithoutWaiting) {
    const std::string path = dir.file("pipe.png");
    // The owner may read and write the pipe, so permissions are not what makes the load fail, and
    // nothing in the test ever writes to it.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    CaptureStdout out;
    Texture* texture = TextureCache::acquire(path.c_str());
    EXPECT_EQ(out.take(), "Couldn't load texture " + path + ": is not a plain file\n");
    EXPECT_EQ(texture->id, -1);
}

// The limit is also OpenGL's largest texture, when that is the smaller.
TEST_F(TextureCacheTest, PictureLargerThanOpenGLTakesIsRefused) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_GT(largest, 0);
    // An OpenGL limit of 16384 gives 4096 here, and one of 2048 gives 2048.
    const uint32_t limit = std::min<uint32_t>(4096, static_cast<uint32_t>(largest));
    const std::string small = png(4, 4, solid(4, 4, picture_files::kRed), false);
    const std::string path =
        dir.write("wide.png", picture_files::withHeaderSize(small, limit + 1, 4));
    CaptureStdout out;
    // One side is a single pixel over, for instance 4097 by 4, so the test pins the exact edge of
    // the limit and shows that one side is enough to be refused.
    EXPECT_EQ(TextureCache::acquire(path.c_str())->id, -1);
    EXPECT_EQ(out.take(), "Couldn't load texture " + path + ": " + std::to_string(limit + 1) +
                              " by 4 pixels is more than " + std::to_string(limit) +
                              " on a side\n");
}

// The order matters: operator<< below uses the value as an index into its list of names.
enum class Format { Rgb, Rgba, Jpeg };

struct PictureShape {
    int width;
    int height;
    Format format;
};

std::ostream& operator<<(std::ostream& out, const PictureShape& s) {
    const char* names[] = {" RGB PNG", " RGBA PNG", " JPEG"};
    return out << s.width << "x" << s.height << names[static_cast<int>(s.format)];
}

class UprightPictureTest : public TextureCacheTest,
                           public ::testing::WithParamInterface<PictureShape> {};

// Odd row lengths (10 RGB pixels: 30 bytes) show up as sheared rows unless rows are byte
// aligned on upload; a flipped upload swaps top and bottom.
TEST_P(UprightPictureTest, FullScreenSpriteShowsThePictureUpright) {
    const PictureShape& shape = GetParam();
    const auto pixels = quadrants(shape.width, shape.height);
    std::string path;
    // Both PNG formats take the default branch and differ only in the last argument, which asks
    // for an alpha channel.
    switch (shape.format) {
        case Format::Jpeg:
            path = dir.write("quadrants.jpg", jpeg(shape.width, shape.height, pixels));
            break;
        default:
            path = dir.write("quadrants.png",
                             png(shape.width, shape.height, pixels, shape.format == Format::Rgba));
    }
    CaptureStdout out;

    Sprite sprite;
    ASSERT_GT(sprite.setTexture(path.c_str()), 0);
    sprite.scale = {800.0f, 600.0f, 1.0f};
    glClear(GL_COLOR_BUFFER_BIT);
    sprite.draw();

    const std::array<int, 3> red = {255, 0, 0};
    const std::array<int, 3> green = {0, 255, 0};
    const std::array<int, 3> blue = {0, 0, 255};
    const std::array<int, 3> yellow = {255, 255, 0};
    // The origin is the centre of the screen with y pointing up, and the sprite covers -400 to 400
    // by -300 to 300. Each point is thus the middle of a quarter, away from the seams where linear
    // filtering mixes colours.
    EXPECT_EQ(pixelAt(-200, 150), red) << "top left";
    EXPECT_EQ(pixelAt(200, 150), green) << "top right";
    EXPECT_EQ(pixelAt(-200, -150), blue) << "bottom left";
    EXPECT_EQ(pixelAt(200, -150), yellow) << "bottom right";
}

// The sizes cover wide, tall and square pictures, some with sides that are not powers of two. The
// JPEGs have quarters of at least 8 by 8 pixels, so the colour edges fall between JPEG blocks.
INSTANTIATE_TEST_SUITE_P(
    Shapes, UprightPictureTest,
    ::testing::Values(PictureShape{8, 8, Format::Rgb}, PictureShape{10, 6, Format::Rgb},
                      PictureShape{6, 10, Format::Rgba}, PictureShape{64, 32, Format::Rgba},
                      PictureShape{16, 16, Format::Jpeg}, PictureShape{32, 16, Format::Jpeg}));

}  // namespace
