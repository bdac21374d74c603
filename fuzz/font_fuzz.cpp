// Font file bytes as the game reads ARIBLK.TTF: through Font at the game's size, then a text
// sprite drawn with it, long and with bytes beyond the font's 128 codes. Every glyph texture
// must stay within the bound, every advance finite, and drawing must leave OpenGL as it was.
#include <GL/gl.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "render/font.h"
#include "render/glyph_raster.h"
#include "render/glyph_texture.h"
#include "render/text_sprite.h"

namespace {

constexpr int kGameSize = 32;

fuzzsupport::ScratchFolder& scratch() {
    static fuzzsupport::ScratchFolder folder;
    return folder;
}

GLint integer(GLenum which) {
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

bool texturesWithinBound(const Font& font) {
    const int bound = nextPowerOfTwo(maxGlyphSide(kGameSize));
    for (int c = 0; c < 128; ++c) {
        glBindTexture(GL_TEXTURE_2D, font.textures[c]);
        GLint width = 0;
        GLint height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        if (width > bound || height > bound || !std::isfinite(font.advances[c])) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::openHiddenWindow(argc, *argv);
    fuzzsupport::silenceStandardOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = scratch().write("ARIBLK.TTF", data, size);
    Font font(path.c_str(), kGameSize);
    if (!texturesWithinBound(font)) {
        std::abort();
    }

    TextSprite sprite(&font);
    std::string text = "Sorted: 12\nLives: 3\n\xc3\xa9\xe2\x82\xac\xff\x80\x01 ";
    while (text.size() < 1500) {
        text += text;
    }
    sprite.formatText("%s", text.c_str());
    const GLint modelview = integer(GL_MODELVIEW_STACK_DEPTH);
    const GLint attributes = integer(GL_ATTRIB_STACK_DEPTH);
    sprite.draw();
    if (integer(GL_MODELVIEW_STACK_DEPTH) != modelview ||
        integer(GL_ATTRIB_STACK_DEPTH) != attributes || glGetError() != GL_NO_ERROR ||
        !std::isfinite(sprite.width())) {
        std::abort();
    }
    return 0;
}
