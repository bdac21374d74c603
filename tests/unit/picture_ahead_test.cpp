// The title picture is decoded on the start-up thread and only uploaded when its texture is
// asked for; the texture must come out as if it had been loaded from the file then.
#include "render/picture_ahead.h"

#include <GL/gl.h>
#include <IL/il.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "picture_test_files.h"
#include "render/sprite.h"
#include "render/texture.h"
#include "render/texture_cache.h"
#include "support/capture_stdout.h"
#include "support/gl_readback.h"
#include "support/gl_test_context.h"
#include "support/temp_dir.h"

namespace {

using picture_files::png;
using picture_files::quadrants;

class PictureAheadTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGLContext(); }
    void TearDown() override {
        // Nothing decoded here may be left for the next test to take.
        for (const std::string& path : decodedPaths_) {
            if (const ILuint image = PictureAhead::take(path.c_str())) {
                ilDeleteImages(1, &image);
            }
        }
    }

    std::string picture(const std::string& name) {
        std::string path = dir.write(name, png(4, 4, quadrants(4, 4), false));
        decodedPaths_.push_back(path);
        return path;
    }

    TempDir dir;

private:
    std::vector<std::string> decodedPaths_;
};

// Decoded on another thread, the file gone by the time the texture is made: the texture still
// shows the picture, upright, and the load is said once, when the texture exists.
TEST_F(PictureAheadTest, TheTextureIsMadeFromThePictureDecodedBefore) {
    const std::string path = picture("ahead.png");
    std::thread([&path] { PictureAhead::decode(path.c_str()); }).join();
    std::remove(path.c_str());

    CaptureStdout out;
    Texture* texture = TextureCache::acquire(path.c_str());
    EXPECT_EQ(out.take(), "Loaded texture " + path + "\n");
    ASSERT_GT(texture->id, 0);
    EXPECT_TRUE(texture->opaque);

    Sprite sprite;
    sprite.texture = texture;
    sprite.scale = {800.0f, 600.0f, 1.0f};
    glClear(GL_COLOR_BUFFER_BIT);
    sprite.draw();
    EXPECT_EQ(pixelAt(-200, 150), (std::array<int, 3>{255, 0, 0})) << "top left";
    EXPECT_EQ(pixelAt(200, -150), (std::array<int, 3>{255, 255, 0})) << "bottom right";
}

TEST_F(PictureAheadTest, AnImageIsTakenOnceAndOnlyForItsPath) {
    const std::string path = picture("once.png");
    PictureAhead::decode(path.c_str());
    EXPECT_EQ(PictureAhead::take((path + ".other").c_str()), 0u);
    const ILuint image = PictureAhead::take(path.c_str());
    EXPECT_NE(image, 0u);
    EXPECT_EQ(PictureAhead::take(path.c_str()), 0u);
    ilDeleteImages(1, &image);
}

// A file that cannot be decoded leaves nothing behind and says nothing: the texture load then
// tries the file itself and reports it, in its place among the start-up lines. A picture
// bomb is refused from its header ahead too, never decoded.
TEST_F(PictureAheadTest, AFailedDecodeIsLeftToTheTextureLoad) {
    const std::pair<std::string, std::string> files[] = {
        {"not a picture", "not a PNG file"},
        {picture_files::withHeaderSize(png(4, 4, quadrants(4, 4), false), 30000, 30000),
         "30000 by 30000 pixels is more than 4096 on a side"},
    };
    int n = 0;
    for (const auto& [bytes, reason] : files) {
        const std::string path = dir.write("broken" + std::to_string(++n) + ".png", bytes);
        CaptureStdout out;
        PictureAhead::decode(path.c_str());
        EXPECT_EQ(out.take(), "");
        EXPECT_EQ(PictureAhead::take(path.c_str()), 0u);

        Texture* texture = TextureCache::acquire(path.c_str());
        EXPECT_EQ(texture->id, -1);
        std::string line = "Couldn't load texture " + path;
        line += ": ";
        line += reason;
        line += "\n";
        EXPECT_EQ(out.take(), line);
    }
}

}  // namespace
