/*
 * Turns strings into filled shapes by way of FreeType. FontFace::Impl::walk steps through a string
 * in font units, and both the outlines and the measured widths come from it, so they agree. For
 * outlines, FreeType takes each glyph apart through four callbacks that collect contours in an
 * OutlineBuilder. The placing functions then align, slant, flip or bend the result. A FontLibrary
 * has to exist before a face is opened and until the last one is gone.
 */
#include "tools/pictures/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <stdexcept>

namespace pictures {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Straight pieces per quadratic curve; a cubic gets twice as many.
constexpr int kCurveSteps = 6;

// State carried through FreeType's user pointer. pen, origin and the contour points are already in
// the caller's units; scale converts from font units.
struct OutlineBuilder {
    Shape shape;
    Contour current;
    Vec2 pen;
    Vec2 origin;
    float scale = 1;

    Vec2 point(const FT_Vector* v) const {
        return {origin.x + static_cast<float>(v->x) * scale,
                origin.y + static_cast<float>(v->y) * scale};
    }
    void close() {
        // Fewer than three points enclose no area and are dropped. The contour is emptied either
        // way, so a call with nothing collected does no harm.
        if (current.size() > 2) {
            shape.add(current);
        }
        current.clear();
    }
};

// FreeType announces the start of a contour but not its end, so the previous one is closed here
// and a glyph's last one in FontFace::text. Returning 0 tells FreeType to carry on.
int moveTo(const FT_Vector* to, void* user) {
    auto* b = static_cast<OutlineBuilder*>(user);
    b->close();
    b->pen = b->point(to);
    b->current.push_back(b->pen);
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    auto* b = static_cast<OutlineBuilder*>(user);
    b->pen = b->point(to);
    b->current.push_back(b->pen);
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* b = static_cast<OutlineBuilder*>(user);
    const Vec2 p0 = b->pen;
    const Vec2 p1 = b->point(control);
    const Vec2 p2 = b->point(to);
    // Starts at 1 because p0 is already in the contour. The last step has t = 1 and lands on p2;
    // halfway, the weights are 0.25, 0.5 and 0.25.
    for (int i = 1; i <= kCurveSteps; ++i) {
        const float t = static_cast<float>(i) / kCurveSteps;
        const float u = 1 - t;
        b->current.push_back(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
    }
    b->pen = p2;
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* b = static_cast<OutlineBuilder*>(user);
    const Vec2 p0 = b->pen;
    const Vec2 p1 = b->point(c1);
    const Vec2 p2 = b->point(c2);
    const Vec2 p3 = b->point(to);
    // Twelve steps on the same plan as conicTo, with halfway weights of 0.125, 0.375, 0.375 and
    // 0.125.
    for (int i = 1; i <= kCurveSteps * 2; ++i) {
        const float t = static_cast<float>(i) / (kCurveSteps * 2);
        const float u = 1 - t;
        b->current.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) +
                             p3 * (t * t * t));
    }
    b->pen = p3;
    return 0;
}

}  // namespace

struct FontFace::Impl {
    FT_Face face = nullptr;

    // Walks the string glyph by glyph, in font units, with kerning.
    template <typename Visit>
    float walk(const std::string& text, Visit visit) const {
        float pen = 0;
        FT_UInt previous = 0;
        for (const char ch : text) {
            // Each byte is looked up as a character code of its own, so text should be plain
            // ASCII. The cast stops a negative char from becoming a huge code.
            const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(ch));
            // Zero means there is no glyph before this one, or that the font lacked it, so there
            // is no pair to kern.
            if (previous != 0 && FT_HAS_KERNING(face)) {
                FT_Vector kern;
                if (FT_Get_Kerning(face, previous, index, FT_KERNING_UNSCALED, &kern) == 0) {
                    pen += static_cast<float>(kern.x);
                }
            }
            // Unscaled loading gives outlines and metrics in font units, so the face never needs a
            // size set. A glyph that fails to load is neither visited nor given an advance.
            if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) {
                continue;
            }
            // FreeType reuses this slot for the next glyph, so a visitor must take what it needs
            // before returning.
            visit(pen, face->glyph);
            pen += static_cast<float>(face->glyph->advance.x);
            previous = index;
        }
        return pen;
    }
};

FontLibrary::FontLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        throw std::runtime_error("FreeType did not start");
    }
    handle_ = library;
}

FontLibrary::~FontLibrary() {
    // This also discards any faces still open in the library, and a FontFace destroyed later would
    // release its face a second time.
    FT_Done_FreeType(static_cast<FT_Library>(handle_));
}

FontFace::FontFace(const FontLibrary& library, const std::string& path)
    : impl_(std::make_unique<Impl>()) {
    // A bare name is looked up in kFontDir; anything with a slash is used as it stands.
    const std::string full = path.find('/') == std::string::npos ? kFontDir + path : path;
    if (FT_New_Face(static_cast<FT_Library>(library.handle()), full.c_str(), 0, &impl_->face) !=
        0) {
        throw std::runtime_error("cannot open font " + full);
    }
}

// Defined here because destroying the unique_ptr needs the complete Impl.
FontFace::~FontFace() {
    FT_Done_Face(impl_->face);
}

Shape FontFace::text(const std::string& text, float size) const {
    // With 2048 units to the em, size 30 makes one font unit about 0.0146 of the caller's.
    const float scale = size / static_cast<float>(impl_->face->units_per_EM);
    OutlineBuilder builder;
    builder.scale = scale;
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    impl_->walk(text, [&](float pen, FT_GlyphSlot slot) {
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
            return;
        }
        // Scaled here because point() adds the origin after scaling the glyph's own coordinates.
        builder.origin = {pen * scale, 0};
        FT_Outline_Decompose(&slot->outline, &funcs, &builder);
        builder.close();
    });
    return builder.shape;
}

float FontFace::advance(const std::string& text, float size) const {
    const float units = impl_->walk(text, [](float, FT_GlyphSlot) {});
    return units * size / static_cast<float>(impl_->face->units_per_EM);
}

float FontFace::capHeight(float size) const {
    float top = 0;
    // Measures the top of an H above the baseline; the height stays 0 if the glyph does not load.
    impl_->walk("H", [&](float, FT_GlyphSlot slot) {
        top = static_cast<float>(slot->metrics.horiBearingY);
    });
    return top * size / static_cast<float>(impl_->face->units_per_EM);
}

Fonts::Fonts(const FontLibrary& library)
    : sans(library, "DejaVuSans.ttf"),
      sansBold(library, "DejaVuSans-Bold.ttf"),
      serif(library, "DejaVuSerif.ttf"),
      serifBold(library, "DejaVuSerif-Bold.ttf"),
      monoBold(library, "DejaVuSansMono-Bold.ttf") {}

Shape placedText(const FontFace& face, const std::string& text, float size, float x, float y,
                 Align align, float slant) {
    const float width = face.advance(text, size);
    // A text 80 wide and centred on x = 0 starts at -40. The slant is applied before the move, so
    // it leans about the baseline and leaves the width used here unchanged.
    const float left = align == Align::Left     ? x
                       : align == Align::Centre ? x - width * 0.5f
                                                : x - width;
    return transformed(face.text(text, size),
                       Affine::translate(left, y).then(Affine::shearX(slant)));
}

Shape placedTextDown(const FontFace& face, const std::string& text, float size, float x, float y,
                     Align align) {
    // Laid out on baseline 0 and flipped before moving to y: with y = 50, a point 10 above the
    // baseline ends at 40, higher up in y-down rows.
    return transformed(placedText(face, text, size, x, 0, align), Affine{1, 0, 0, -1, 0, y});
}

Shape textOnCircle(const FontFace& face, const std::string& text, float size, Vec2 centre,
                   float radius, bool below) {
    constexpr float kDegrees = 57.2957795f;
    // On top the baseline runs on the circle; below, the letters hang inside it.
    const float baseRadius = below ? radius + face.capHeight(size) : radius;
    const float total = face.advance(text, size) / baseRadius;
    Shape out;
    float pen = 0;
    for (const char ch : text) {
        const std::string one(1, ch);
        const float width = face.advance(one, size);
        // The angle from the middle of the text to the middle of this letter, in radians; negative
        // in the first half.
        const float middle = (pen + width * 0.5f) / baseRadius - total * 0.5f;
        // Angle of the letter's centre, measured from the top (or bottom) of the circle.
        const float angle = below ? 270.0f + middle * kDegrees : 90.0f - middle * kDegrees;
        const float radians = angle / kDegrees;
        const Vec2 spot = {centre.x + baseRadius * std::cos(radians),
                           centre.y + baseRadius * std::sin(radians)};
        // The letter at the very top has angle 90 and turn 0; at the very bottom 270 gives 360,
        // which is upright again.
        const float turn = below ? angle + 90.0f : angle - 90.0f;
        // The transforms act from the last to the first: the letter is centred on its own origin,
        // turned there, then carried to its spot.
        out.add(transformed(face.text(one, size), Affine::translate(spot.x, spot.y)
                                                      .then(Affine::rotate(turn))
                                                      .then(Affine::translate(-width * 0.5f, 0))));
        pen += width;
    }
    return out;
}

}  // namespace pictures
