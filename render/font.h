#pragma once

#include <GL/gl.h>

#include <array>
#include <memory>
#include <string>

#include "render/glyph_raster.h"

// The kGlyphCount character codes of a TrueType font as textured glyph display lists: list
// listBase + c draws character c with its pen on the baseline and moves the pen right by its
// advance. Needs a current OpenGL context to build and to destroy.
class Font {
public:
    Font(const char* path, int size);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Width of a line as drawn, in glyph pixels: the sum of its characters' advances.
    // Codes from kGlyphCount up are not drawn and count for nothing.
    float lineWidth(const std::string& line) const;

    float height = 0.0f;                 // nextPowerOfTwo of the size asked for, in glyph pixels
    std::unique_ptr<GLuint[]> textures;  // kGlyphCount names, one per character code
    int listBase = 0;
    std::array<float, kGlyphCount> advances{};  // how far each glyph moves the pen; 0 when missing
};
