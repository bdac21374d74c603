#include "render/glyph_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_BITMAP_H

#include <algorithm>
#include <memory>
#include <string>

#include "core/file_bytes.h"
#include "core/output_lines.h"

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

// FreeType's words for its error codes. Its own FT_Error_String answers only when the library
// was built with them, which Debian's is not, so the table is made here from its list.
struct KnownError {
    FT_Error code;
    const char* text;
};
#undef FTERRORS_H_
#define FT_ERRORDEF(code, value, text) {value, text},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST \
    }                     \
    ;
const KnownError kKnownErrors[] =
#include FT_ERRORS_H

    std::string freetypeProblem(FT_Error error) {
    for (const KnownError& known : kKnownErrors) {
        if (known.code == error) {
            return known.text;
        }
    }
    return "FreeType error " + std::to_string(error);
}

const char* nameOf(const char* path) {
    return path != nullptr ? path : "";
}

void reportOpenFailure(const char* path, const std::string& problem) {
    OutputLines::say(std::string("FT_New_Face failed loading font ") + nameOf(path) + ": " +
                     problem);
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
        OutputLines::say(first_ + ": " + std::to_string(count_) + " character" +
                         (count_ == 1 ? "" : "s") + " of font " + nameOf(path) + " left out");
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
    const FT_Error loaded =
        FT_Load_Glyph(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(c)), FT_LOAD_DEFAULT);
    if (loaded != 0) {
        failures.add("FT_Load_Glyph failed (" + freetypeProblem(loaded) + ")");
        return raster;
    }
    FT_Glyph copied = nullptr;
    if (const FT_Error got = FT_Get_Glyph(face->glyph, &copied); got != 0) {
        failures.add("FT_Get_Glyph failed (" + freetypeProblem(got) + ")");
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
    if (const FT_Error rendered = FT_Glyph_To_Bitmap(&converted, FT_RENDER_MODE_NORMAL, nullptr, 1);
        rendered != 0) {
        failures.add("FT_Glyph_To_Bitmap failed (" + freetypeProblem(rendered) + ")");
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
    if (const FT_Error started = FT_Init_FreeType(&rawLibrary); started != 0) {
        OutputLines::say("FT_Init_FreeType failed: " + freetypeProblem(started));
        return {};
    }
    const LibraryHandle library(rawLibrary);

    FT_Face rawFace = nullptr;
    if (bytes == nullptr || byteCount == 0) {
        reportOpenFailure(path, "is empty");
        return {};
    }
    if (const FT_Error opened =
            FT_New_Memory_Face(library.get(), bytes, static_cast<FT_Long>(byteCount), 0, &rawFace);
        opened != 0) {
        reportOpenFailure(path, freetypeProblem(opened));
        return {};
    }
    const FaceHandle face(rawFace);

    // A size the font cannot give (a bitmap font without that strike, a broken header)
    // would fail every glyph after it.
    const FT_F26Dot6 points = static_cast<FT_F26Dot6>(size) * 64;  // 26.6 fixed point
    const FT_Error sized =
        size > kMaxSize ? FT_Err_Invalid_Pixel_Size
                        : FT_Set_Char_Size(face.get(), points, points, kDotsPerInch, kDotsPerInch);
    if (sized != 0) {
        OutputLines::say(std::string("FT_Set_Char_Size failed for font ") + nameOf(path) + ": " +
                         freetypeProblem(sized));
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
        reportOpenFailure(path, file.missing ? "no such file" : file.problem);
        return {};
    }
    return rasteriseFont(file.bytes.data(), file.bytes.size(), size, path);
}
