// Any bytes as the text of a text sprite drawn with the game's font: long texts, newlines,
// bytes above 127 and zeros included.
#include <GL/gl.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "render/font.h"
#include "render/text_sprite.h"

namespace {

std::unique_ptr<Font> font;

GLint integer(GLenum which) {
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::openHiddenWindow(argc, *argv);
    font = std::make_unique<Font>(CHUTEWISE_FONT_FILE, 32);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TextSprite sprite(font.get());
    sprite.formatText("%s", text.c_str());

    // The lines hold what the buffer kept, at most 1023 characters, and no newline.
    std::size_t kept = 0;
    for (const std::string& line : sprite.lines) {
        if (line.find('\n') != std::string::npos) {
            std::abort();
        }
        kept += line.size();
    }
    if (kept > 1023 || !std::isfinite(sprite.width())) {
        std::abort();
    }

    const GLint modelview = integer(GL_MODELVIEW_STACK_DEPTH);
    const GLint attributes = integer(GL_ATTRIB_STACK_DEPTH);
    sprite.draw();
    if (integer(GL_MODELVIEW_STACK_DEPTH) != modelview ||
        integer(GL_ATTRIB_STACK_DEPTH) != attributes || glGetError() != GL_NO_ERROR) {
        std::abort();
    }
    return 0;
}
