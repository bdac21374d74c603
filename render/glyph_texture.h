#pragma once

#include <vector>

// Smallest power of two not below n, counting from 1 (so 1 for any n up to 1).
int nextPowerOfTwo(int n);

// Texture size for a glyph bitmap, and the share of it (xr, yr) that the bitmap covers.
struct GlyphTextureSize {
    int texW = 1;
    int texH = 1;
    float xr = 0.0f;
    float yr = 0.0f;
};

GlyphTextureSize glyphTextureSize(int width, int rows);

// Luminance-alpha texels (two bytes each, both the coverage) of a texW by texH texture, top row
// first, from an 8-bit coverage bitmap whose rows lie pitch bytes apart (negative pitch: the
// rows are stored bottom-up). Texels outside the bitmap are 0.
std::vector<unsigned char> glyphTexels(const unsigned char* coverage, int width, int rows,
                                       int pitch, int texW, int texH);
