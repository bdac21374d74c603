#pragma once

#include <cstddef>
#include <vector>

#include "render/glyph_texture.h"

// One character of a font, rasterised and laid out as the texels of its texture.
struct GlyphRaster {
    bool made = false;  // missing or refused: text skips it and leaves no gap
    int width = 0;      // the bitmap's size and its offsets from the pen, in pixels
    int rows = 0;
    int left = 0;
    int top = 0;
    float advance = 0.0f;  // whole pixels
    GlyphTextureSize size;
    std::vector<unsigned char> texels;  // luminance-alpha, size.texW by size.texH
};

// The characters a font holds: codes 0 to 127.
constexpr int kGlyphCount = 128;

// Largest side, in pixels, that a glyph of a font of this size may have: a few times the
// size asked for, and never more than 256.
int maxGlyphSide(int size);

// Character codes 0 to 127 of a font file's bytes, rasterised at size points and 96 dots per
// inch; path only names the font in the one line written when something fails. Returns no
// glyphs at all when the font cannot be opened or sized.
std::vector<GlyphRaster> rasteriseFont(const unsigned char* bytes, std::size_t byteCount, int size,
                                       const char* path);

// The same, reading the file first.
std::vector<GlyphRaster> rasteriseFontFile(const char* path, int size);
