#include "render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_BITMAP_H

#include <cstdio>

namespace {

constexpr int kGlyphCount = 128;

void report(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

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

void makeGlyph(FT_Face face, int c, int listBase, const GLuint* textures, float* advance) {
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(c)), FT_LOAD_DEFAULT) !=
        0) {
        report("FT_Load_Glyph failed");
        return;
    }
    FT_Glyph copied = nullptr;
    if (FT_Get_Glyph(face->glyph, &copied) != 0) {
        report("FT_Get_Glyph failed");
        return;
    }
    GlyphHandle glyph(copied);

    // On success the copy is replaced by its bitmap; on failure it is left as it was, and
    // reading it as a bitmap would be garbage.
    FT_Glyph converted = glyph.get();
    if (FT_Glyph_To_Bitmap(&converted, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        report("FT_Glyph_To_Bitmap failed");
        return;
    }
    static_cast<void>(glyph.release());  // the copy is gone, replaced by converted
    glyph.reset(converted);

    const auto* bitmapGlyph = reinterpret_cast<const FT_BitmapGlyphRec*>(glyph.get());
    std::unique_ptr<GrayBitmap> gray;
    if (bitmapGlyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        gray = std::make_unique<GrayBitmap>(face->glyph->library, bitmapGlyph->bitmap);
    }
    const FT_Bitmap& bitmap = gray ? gray->bitmap() : bitmapGlyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    const GlyphTextureSize size = glyphTextureSize(width, rows);
    const std::vector<unsigned char> texels =
        glyphTexels(bitmap.buffer, width, rows, bitmap.pitch, size.texW, size.texH);

    glBindTexture(GL_TEXTURE_2D, textures[c]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.texW, size.texH, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, texels.data());

    const float left = static_cast<float>(bitmapGlyph->left);
    const float top = static_cast<float>(bitmapGlyph->top);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(rows);
    // Whole pixels, rounded toward minus infinity.
    *advance = static_cast<float>(face->glyph->advance.x >> 6);

    glNewList(static_cast<GLuint>(listBase + c), GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, textures[c]);
    glPushMatrix();
    glTranslatef(left, 0.0f, 0.0f);
    glTranslatef(0.0f, top - h, 0.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, h);
    glTexCoord2f(0.0f, size.yr);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(size.xr, size.yr);
    glVertex2f(w, 0.0f);
    glTexCoord2f(size.xr, 0.0f);
    glVertex2f(w, h);
    glEnd();
    glPopMatrix();
    glTranslatef(*advance, 0.0f, 0.0f);
    glEndList();
}

}  // namespace

Font::Font(const char* path, int size) : textures(std::make_unique<GLuint[]>(kGlyphCount)) {
    listBase = static_cast<int>(glGenLists(kGlyphCount));
    glGenTextures(kGlyphCount, textures.get());
    height = static_cast<float>(nextPowerOfTwo(size));

    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        report("FT_Init_FreeType failed");
        return;
    }
    const LibraryHandle library(rawLibrary);

    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), path, 0, &rawFace) != 0) {
        std::printf("FT_New_Face failed loading font %s\n", path != nullptr ? path : "");
        std::fflush(stdout);
        return;
    }
    const FaceHandle face(rawFace);

    const FT_F26Dot6 points = static_cast<FT_F26Dot6>(size) * 64;  // 26.6 fixed point
    FT_Set_Char_Size(face.get(), points, points, 96, 96);

    // Glyph rows are packed with no padding, whatever an earlier upload left behind.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int c = 0; c < kGlyphCount; ++c) {
        makeGlyph(face.get(), c, listBase, textures.get(), &advances[static_cast<size_t>(c)]);
    }
    // The face closes before the library (reverse order of the handles).
}

float Font::lineWidth(const std::string& line) const {
    float width = 0.0f;
    for (const char c : line) {
        const auto code = static_cast<unsigned char>(c);
        if (code < advances.size()) {
            width += advances[code];
        }
    }
    return width;
}

Font::~Font() {
    glDeleteLists(static_cast<GLuint>(listBase), kGlyphCount);
    glDeleteTextures(kGlyphCount, textures.get());
}
