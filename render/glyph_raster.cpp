#include "render/glyph_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_BITMAP_H

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "core/file_bytes.h"

namespace {

constexpr int kDotsPerInch = 96;
constexpr int kGlyphSideCap = 256;
// FreeType's own limit on a size in pixels; also keeps size * 64 from overflowing.
constexpr int kMaxSize = 0xFFFF * 72 / kDotsPerInch;
// Far beyond any font the game would use; checked before anything is read.
constexpr std::size_t kMaxFontFileBytes = 64u << 20;

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct GlyphCloser {
    void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};
using LibraryHandle = std::unique_ptr<FT_LibraryRec_, LibraryCloser>;
using FaceHandle = std::unique_ptr<FT_FaceRec_, FaceCloser>;
using GlyphHandle = std::unique_ptr<FT_GlyphRec_, GlyphCloser>;

void reportOpenFailure(const char* path) {
    std::printf("FT_New_Face failed loading font %s\n", path != nullptr ? path : "");
    std::fflush(stdout);
}

// An 8-bit coverage copy of a bitmap that FreeType produced in another pixel mode (an embedded
// one-bit strike, for one), so its bytes are never read as coverage at the wrong stride.
class GrayBitmap {
public:
    GrayBitmap(FT_Library library, const FT_Bitmap& source) : library_(library) {
        FT_Bitmap_Init(&bitmap_);
        if (FT_Bitmap_Convert(library_, &source, &bitmap_, 1) != 0) {
            FT_Bitmap_Done(library_, &bitmap_);
            FT_Bitmap_Init(&bitmap_);
            return;
        }
        // Converted values run from 0 to num_grays - 1; the texture wants 0 to 255.
        const int top = bitmap_.num_grays - 1;
        if (top > 0 && top != 255) {
            const unsigned count = bitmap_.rows * static_cast<unsigned>(bitmap_.pitch);
            for (unsigned i = 0; i < count; ++i) {
                bitmap_.buffer[i] = static_cast<unsigned char>(bitmap_.buffer[i] * 255 / top);
            }
        }
    }
    ~GrayBitmap() { FT_Bitmap_Done(library_, &bitmap_); }
    GrayBitmap(const GrayBitmap&) = delete;
    GrayBitmap& operator=(const GrayBitmap&) = delete;

    const FT_Bitmap& bitmap() const { return bitmap_; }

private:
    FT_Library library_;
    FT_Bitmap bitmap_;
};

// What went wrong with the glyphs of one font, told in one line once they are all made.
class GlyphFailures {
public:
    void add(const std::string& problem) {
        if (count_ == 0) {
            first_ = problem;
        }
        ++count_;
    }
    void report(const char* path) const {
        if (count_ == 0) {
            return;
        }
        std::printf("%s: %d character%s of font %s left out\n", first_.c_str(), count_,
                    count_ == 1 ? "" : "s", path != nullptr ? path : "");
        std::fflush(stdout);
    }

private:
    int count_ = 0;
    std::string first_;
};

bool fits(long side, int maxSide) {
    return side >= 0 && side <= maxSide;
}

GlyphRaster makeGlyph(FT_Face face, int c, int maxSide, GlyphFailures& failures) {
    GlyphRaster raster;
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(c)), FT_LOAD_DEFAULT) !=
        0) {
        failures.add("FT_Load_Glyph failed");
        return raster;
    }
    FT_Glyph copied = nullptr;
    if (FT_Get_Glyph(face->glyph, &copied) != 0) {
        failures.add("FT_Get_Glyph failed");
        return raster;
    }
    GlyphHandle glyph(copied);

    // Measured before it is rasterised: a glyph far larger than the size asked for (a font
    // whose units per em were tampered with) would cost a bitmap and a texture of that size.
    FT_BBox box;
    FT_Glyph_Get_CBox(glyph.get(), FT_GLYPH_BBOX_PIXELS, &box);
    if (!fits(static_cast<long>(box.xMax) - box.xMin, maxSide) ||
        !fits(static_cast<long>(box.yMax) - box.yMin, maxSide)) {
        failures.add("Glyph larger than " + std::to_string(maxSide) + " pixels");
        return raster;
    }

    // On success the copy is replaced by its bitmap; on failure it is left as it was, and
    // reading it as a bitmap would be garbage.
    FT_Glyph converted = glyph.get();
    if (FT_Glyph_To_Bitmap(&converted, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        failures.add("FT_Glyph_To_Bitmap failed");
        return raster;
    }
    static_cast<void>(glyph.release());  // the copy is gone, replaced by converted
    glyph.reset(converted);

    const auto* bitmapGlyph = reinterpret_cast<const FT_BitmapGlyphRec*>(glyph.get());
    std::unique_ptr<GrayBitmap> gray;
    if (bitmapGlyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        gray = std::make_unique<GrayBitmap>(face->glyph->library, bitmapGlyph->bitmap);
    }
    const FT_Bitmap& bitmap = gray ? gray->bitmap() : bitmapGlyph->bitmap;
    // The box is rounded outwards; the bitmap may still differ from it by a pixel or so.
    if (!fits(bitmap.width, maxSide) || !fits(bitmap.rows, maxSide)) {
        failures.add("Glyph larger than " + std::to_string(maxSide) + " pixels");
        return raster;
    }

    raster.made = true;
    raster.width = static_cast<int>(bitmap.width);
    raster.rows = static_cast<int>(bitmap.rows);
    raster.left = bitmapGlyph->left;
    raster.top = bitmapGlyph->top;
    // Whole pixels, rounded toward minus infinity.
    raster.advance = static_cast<float>(face->glyph->advance.x >> 6);
    raster.size = glyphTextureSize(raster.width, raster.rows);
    raster.texels = glyphTexels(bitmap.buffer, raster.width, raster.rows, bitmap.pitch,
                                raster.size.texW, raster.size.texH);
    return raster;
}

}  // namespace

int maxGlyphSide(int size) {
    const int pixels = std::clamp(size, 1, kGlyphSideCap) * kDotsPerInch / 72 + 1;
    return std::min(kGlyphSideCap, 4 * pixels);
}

std::vector<GlyphRaster> rasteriseFont(const unsigned char* bytes, std::size_t byteCount, int size,
                                       const char* path) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        std::printf("FT_Init_FreeType failed\n");
        std::fflush(stdout);
        return {};
    }
    const LibraryHandle library(rawLibrary);

    FT_Face rawFace = nullptr;
    if (bytes == nullptr || byteCount == 0 ||
        FT_New_Memory_Face(library.get(), bytes, static_cast<FT_Long>(byteCount), 0, &rawFace) !=
            0) {
        reportOpenFailure(path);
        return {};
    }
    const FaceHandle face(rawFace);

    // A size the font cannot give (a bitmap font without that strike, a broken header)
    // would fail every glyph after it.
    const FT_F26Dot6 points = static_cast<FT_F26Dot6>(size) * 64;  // 26.6 fixed point
    if (size > kMaxSize ||
        FT_Set_Char_Size(face.get(), points, points, kDotsPerInch, kDotsPerInch) != 0) {
        std::printf("FT_Set_Char_Size failed for font %s\n", path != nullptr ? path : "");
        std::fflush(stdout);
        return {};
    }

    const int maxSide = maxGlyphSide(size);
    GlyphFailures failures;
    std::vector<GlyphRaster> glyphs;
    glyphs.reserve(kGlyphCount);
    for (int c = 0; c < kGlyphCount; ++c) {
        glyphs.push_back(makeGlyph(face.get(), c, maxSide, failures));
    }
    failures.report(path);
    // The face closes before the library (reverse order of the handles).
    return glyphs;
}

std::vector<GlyphRaster> rasteriseFontFile(const char* path, int size) {
    const FileBytes file = readFileBytes(path, kMaxFontFileBytes);
    if (!file.ok) {
        reportOpenFailure(path);
        return {};
    }
    return rasteriseFont(file.bytes.data(), file.bytes.size(), size, path);
}
