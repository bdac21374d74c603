#pragma once

#include <string>
#include <vector>

#include "render/font.h"
#include "render/sprite.h"

// Lines of text drawn with a Font's glyph lists inside the sprite's transform and colour:
// position is where the first line's pen starts before it steps down, scale is the size of
// one font height in world units, color tints the glyphs.
class TextSprite final : public Sprite {
public:
    // font is borrowed and must not be null.
    explicit TextSprite(Font* font);

    // Replaces the text with the printf-style result (at most 1023 characters), one line per
    // newline-separated piece; a null format leaves no text.
    void formatText(const char* format, ...) __attribute__((format(printf, 2, 3)));

    void draw() override;

    // Width of the widest line in world units, as drawn at the current scale.
    float width() const;

    std::vector<std::string> lines;
    Font* font;
    float lineSpacing = 1.587f;  // baseline to baseline, in font heights
};
