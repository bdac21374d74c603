// The three pieces of mail: white letter with a red stamp, airmail letter, kraft parcel.
// The same drawing code makes the letter pictures and every small copy of them.
#pragma once

#include "tools/pictures/drawing.h"
#include "tools/pictures/text.h"

namespace pictures {

// Local frame of a piece of mail: x 0..128 to the right, y 0..64 downwards.
constexpr float kLetterWidth = 128.0f;
constexpr float kLetterHeight = 64.0f;
constexpr int kLetterKinds = 3;

// Draws kind 0, 1 or 2 into the local frame of `d`.
void drawLetter(const Drawing& d, const Fonts& fonts, int kind);

// The frame for a piece of mail centred on `centre` of a y-up design frame, `width` design
// units wide, turned by `degrees` counter-clockwise.
Drawing letterFrame(const Drawing& yUp, Vec2 centre, float width, float degrees = 0);

// A piece of mail with a soft shadow under it, placed as letterFrame places it.
void drawLetterWithShadow(const Drawing& yUp, const Fonts& fonts, int kind, Vec2 centre,
                          float width, float degrees = 0, float shadowOpacity = 0.35f);

}  // namespace pictures
