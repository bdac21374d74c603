#pragma once

#include <string>
#include <vector>

#include "render/font.h"
#include "render/sprite.h"

// Text is a Sprite so that it is placed and tinted like everything else. scale is one font
// height in logical units; the first line's baseline sits one line spacing below position,
// so position is the top of the block.
class TextSprite final : public Sprite {
public:
    // The screen that makes a text owns its font and frees the text first.
    explicit TextSprite(Font* font);

    // Split into lines here rather than in draw: the counters change now and then but are
    // drawn every frame. Longer results are cut at 1023 characters.
    void formatText(const char* format, ...) __attribute__((format(printf, 2, 3)));

    void draw() override;

    // Width of the widest line in world units, as drawn at the current scale.
    float width() const;

    std::vector<std::string> lines;
    Font* font;
    float lineSpacing = 1.587f;  // baseline to baseline, in font heights
};
