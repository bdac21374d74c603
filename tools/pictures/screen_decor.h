// Decorations shared by the title, instructions and game-over screens.
#pragma once

#include "tools/pictures/drawing.h"
#include "tools/pictures/text.h"

namespace pictures {

// Deep blue backdrop with faint envelope outlines scattered over it.
void drawNavyBackdrop(const Drawing& d);
// Red and blue airmail stripes round the visible part of the screen.
void drawAirmailFrame(const Drawing& d, float width);
// A line of text with a soft shadow under it.
void drawShadowedText(const Drawing& d, const Shape& text, const Paint& paint,
                      float shadowOpacity = 0.5f);
// "Click to ..." hint: the text between two small arrowheads, centred on x = 0.
void drawClickHint(const Drawing& d, const Fonts& fonts, const std::string& text, float baseline,
                   float size, Color color);

}  // namespace pictures
