/*
 * Builds a font's glyphs as textures and display lists, and measures lines with the same advances
 * the lists move by. The constructor reserves a list and a texture name per character code,
 * rasterises the file, then compiles each glyph that was made. Code c uses the same index in the
 * lists, textures and advances, so the three must stay in step.
 */
#include "render/font.h"

#include <vector>

#include "render/gl_context.h"
#include "render/glyph_raster.h"

namespace {

void compileGlyph(const GlyphRaster& glyph, int c, int listBase, const GLuint* textures) {
    glBindTexture(GL_TEXTURE_2D, textures[c]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, glyph.size.texW, glyph.size.texH, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, glyph.texels.data());

    const float left = static_cast<float>(glyph.left);
    const float top = static_cast<float>(glyph.top);
    const float w = static_cast<float>(glyph.width);
    const float h = static_cast<float>(glyph.rows);

    glNewList(static_cast<GLuint>(listBase + c), GL_COMPILE);
    // Recorded in the list, unlike the bind above, so that drawing the glyph selects its own
    // texture.
    glBindTexture(GL_TEXTURE_2D, textures[c]);
    glPushMatrix();
    glTranslatef(left, 0.0f, 0.0f);
    // Puts the quad's bottom at top - h: with top 10 and 13 rows it starts 3 pixels below the
    // baseline.
    glTranslatef(0.0f, top - h, 0.0f);
    glBegin(GL_QUADS);
    // Row 0 of the bitmap is its top, so texture coordinate 0 goes with y = h.
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, h);
    glTexCoord2f(0.0f, glyph.size.yr);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(glyph.size.xr, glyph.size.yr);
    glVertex2f(w, 0.0f);
    glTexCoord2f(glyph.size.xr, 0.0f);
    glVertex2f(w, h);
    glEnd();
    glPopMatrix();
    // After the pop, so the move outlasts the list and the next glyph starts from it.
    glTranslatef(glyph.advance, 0.0f, 0.0f);
    glEndList();
}

}  // namespace

Font::Font(const char* path, int size) : textures(std::make_unique<GLuint[]>(kGlyphCount)) {
    listBase = static_cast<int>(glGenLists(kGlyphCount));
    glGenTextures(kGlyphCount, textures.get());
    height = static_cast<float>(nextPowerOfTwo(size));

    const std::vector<GlyphRaster> glyphs = rasteriseFontFile(path, size);
    // The names are already reserved, so the lists stay empty and the advances 0, and the
    // destructor still has valid names to delete.
    if (glyphs.empty()) {
        return;
    }
    // Glyph rows are packed with no padding, whatever an earlier upload left behind.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Each upload binds its glyph's texture; the sprites' cache still holds the one bound before.
    glPushAttrib(GL_TEXTURE_BIT);
    for (int c = 0; c < kGlyphCount && c < static_cast<int>(glyphs.size()); ++c) {
        if (glyphs[c].made) {
            compileGlyph(glyphs[c], c, listBase, textures.get());
            advances[static_cast<size_t>(c)] = glyphs[c].advance;
        }
    }
    glPopAttrib();
}

float Font::lineWidth(const std::string& line) const {
    float width = 0.0f;
    for (const char c : line) {
        // Where char is signed, byte 0xE9 would be -23; this makes it 233 before the range check.
        const auto code = static_cast<unsigned char>(c);
        if (code < advances.size()) {
            width += advances[code];
        }
    }
    return width;
}

Font::~Font() {
    // A font kept for the whole run may outlive the window's context at exit.
    if (hasCurrentGLContext()) {
        glDeleteLists(static_cast<GLuint>(listBase), kGlyphCount);
        glDeleteTextures(kGlyphCount, textures.get());
    }
}
