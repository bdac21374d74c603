/*
 * Turns an 8-bit glyph bitmap into texels for a texture with power-of-two sides: glyphTextureSize
 * picks the sides, and glyphTexels copies the bitmap into the top left corner.
 */
#include "render/glyph_texture.h"

#include <climits>
#include <cstddef>

int nextPowerOfTwo(int n) {
    // Starting at 1 keeps a side from being 0 for an empty glyph, so glyphTextureSize can divide
    // by it.
    int value = 1;
    // The bound keeps the doubling from overflowing for absurd inputs.
    while (value < n && value <= INT_MAX / 2) {
        value *= 2;
    }
    return value;
}

GlyphTextureSize glyphTextureSize(int width, int rows) {
    GlyphTextureSize size;
    size.texW = nextPowerOfTwo(width);
    size.texH = nextPowerOfTwo(rows);
    // A bitmap 10 wide gets texW 16, so xr is 0.625.
    size.xr = static_cast<float>(width) / static_cast<float>(size.texW);
    size.yr = static_cast<float>(rows) / static_cast<float>(size.texH);
    return size;
}

std::vector<unsigned char> glyphTexels(const unsigned char* coverage, int width, int rows,
                                       int pitch, int texW, int texH) {
    std::vector<unsigned char> texels(static_cast<std::size_t>(texW) * texH * 2, 0);
    if (coverage == nullptr || width <= 0 || rows <= 0) {
        return texels;
    }
    // A negative pitch means the buffer starts with the bottom row; walk from the top anyway.
    const unsigned char* top =
        pitch < 0 ? coverage + static_cast<std::ptrdiff_t>(-pitch) * (rows - 1) : coverage;
    for (int i = 0; i < rows && i < texH; ++i) {
        // With pitch -4 and 3 rows, top is coverage + 8 and the rows are read at offsets 8, 4 and
        // 0.
        const unsigned char* row = top + static_cast<std::ptrdiff_t>(pitch) * i;
        for (int j = 0; j < width && j < texW; ++j) {
            const std::size_t at = (static_cast<std::size_t>(i) * texW + j) * 2;
            texels[at] = row[j];
            texels[at + 1] = row[j];
        }
    }
    return texels;
}
