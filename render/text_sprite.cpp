#include "render/text_sprite.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "render/glyph_raster.h"

namespace {

constexpr std::size_t kTextBufferSize = 1024;

// The font has lists for the codes below kGlyphCount only; any other byte would call a list that is
// not the font's, so those bytes are skipped and the ASCII runs around them drawn.
void callGlyphLists(const std::string& line) {
    const auto* codes = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t count = line.size();
    std::size_t runStart = 0;
    for (std::size_t i = 0; i <= count; ++i) {
        if (i == count || codes[i] >= kGlyphCount) {
            if (i > runStart) {
                glCallLists(static_cast<GLsizei>(i - runStart), GL_UNSIGNED_BYTE, codes + runStart);
            }
            runStart = i + 1;
        }
    }
}

}  // namespace

TextSprite::TextSprite(Font* font) : font(font) {}

void TextSprite::formatText(const char* format, ...) {
    lines.clear();
    if (format == nullptr) {
        return;
    }

    char buffer[kTextBufferSize];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (written < 0) {
        buffer[0] = '\0';  // an encoding error leaves the buffer unspecified
    }
    buffer[kTextBufferSize - 1] = '\0';

    const char* rest = buffer;
    while (const char* newline = std::strchr(rest, '\n')) {
        lines.emplace_back(rest, newline);
        rest = newline + 1;
    }
    if (*rest != '\0') {
        lines.emplace_back(rest);
    }
}

float TextSprite::width() const {
    float widest = 0.0f;
    for (const std::string& line : lines) {
        widest = std::max(widest, font->lineWidth(line));
    }
    return widest / font->height * scale.x;
}

void TextSprite::draw() {
    beginDraw();
    // The glyph lists bind their own textures: the binding goes back to what the sprites'
    // cache says beginDraw left.
    glPushAttrib(GL_LIST_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    // beginDraw leaves the texture matrix current when texTransform is set.
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glListBase(static_cast<GLuint>(font->listBase));

    glPushMatrix();
    // One unit becomes one glyph pixel; a font height of them makes one sprite unit.
    const int h = static_cast<int>(font->height);
    const float inverse = 1.0f / static_cast<float>(h);
    glScalef(inverse, inverse, inverse);
    const float step = -(lineSpacing * static_cast<float>(h));
    for (const std::string& line : lines) {
        glTranslatef(0.0f, step, 0.0f);
        glPushMatrix();
        callGlyphLists(line);
        glPopMatrix();
    }
    glPopMatrix();
    glPopAttrib();
    endDraw();
}
