// Font file bytes through the game's FreeType rasteriser at the game's size, as ARIBLK.TTF
// would be read: every glyph that comes out must be bounded and laid out consistently.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "render/glyph_raster.h"

namespace {
constexpr int kGameSize = 32;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Broken fonts are reported on standard output, a line per input; nobody reads them here.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        return 0;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<GlyphRaster> glyphs = rasteriseFont(data, size, kGameSize, "fuzz.ttf");
    const int bound = maxGlyphSide(kGameSize);
    for (const GlyphRaster& glyph : glyphs) {
        if (!glyph.made) {
            continue;
        }
        const bool fits =
            glyph.width >= 0 && glyph.rows >= 0 && glyph.width <= bound && glyph.rows <= bound &&
            glyph.size.texW >= glyph.width && glyph.size.texH >= glyph.rows &&
            glyph.texels.size() == static_cast<size_t>(glyph.size.texW) * glyph.size.texH * 2;
        if (!fits) {
            std::abort();
        }
    }
    return 0;
}
