// Text as vector shapes: FreeType glyph outlines turned into contours.
#pragma once

#include <memory>
#include <string>

#include "tools/pictures/geometry.h"

namespace pictures {

class FontLibrary;

// One TrueType face. Text comes out as a Shape in a y-up frame with the baseline on y = 0
// and the pen starting at x = 0; `size` is the em size in the caller's units.
class FontFace {
public:
    FontFace(const FontLibrary& library, const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    Shape text(const std::string& text, float size) const;
    float advance(const std::string& text, float size) const;
    // Height of capital letters above the baseline, in the caller's units.
    float capHeight(float size) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The FreeType library instance; outlives every face made from it.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    void* handle() const { return handle_; }

private:
    void* handle_ = nullptr;
};

// The DejaVu faces the pictures use.
struct Fonts {
    explicit Fonts(const FontLibrary& library);

    FontFace sans;
    FontFace sansBold;
    FontFace serif;
    FontFace serifBold;
    FontFace monoBold;
};

enum class Align { Left, Centre, Right };

// Text placed in a y-up frame: baseline at `y`, aligned on `x`, slanted by `slant`
// (0.2 for a fake italic).
Shape placedText(const FontFace& face, const std::string& text, float size, float x, float y,
                 Align align = Align::Left, float slant = 0.0f);

// The same in a y-down frame (pixel rows growing downwards): baseline at `y`.
Shape placedTextDown(const FontFace& face, const std::string& text, float size, float x, float y,
                     Align align = Align::Left);
// Text bent round a circle in a y-up frame, centred on the top (or, with `below`, on the
// bottom, reading left to right the right way up).
Shape textOnCircle(const FontFace& face, const std::string& text, float size, Vec2 centre,
                   float radius, bool below = false);

}  // namespace pictures
