/*
 * Paints a bin as two separate layers, back and front, in a frame centred on x = 0 that the caller
 * positions. Both layers take their measurements from the shared bin constants, while kind picks
 * the colours and pattern and bottom sets how far down the walls, face and posts reach. The front
 * is built up in painting order, so later parts cover the edges of earlier ones.
 */
#include "tools/pictures/bin_art.h"

#include "tools/pictures/bin_faces.h"
#include "tools/pictures/letter_art.h"

namespace pictures {
namespace {

using namespace bin;

void drawPost(const Drawing& d, float x0, float x1, float bottom) {
    d.fill(rectangle(x0, bottom, x1, kPostTop - 2),
           d.linear({x0, 0}, {x1, 0},
                    {{0, hex(0x2C3036)}, {0.35f, hex(0x6A717B)}, {1, hex(0x2A2E34)}}));
    // The cap starts 2 units below the top of the shaft, so no gap shows between them.
    d.fill(roundedRectangle(x0 - 1, kPostTop - 4, x1 + 1, kPostTop, 1.8f),
           d.linear({0, kPostTop}, {0, kPostTop - 4}, hex(0xF0CF7C), hex(0x9C7326)));
}

}  // namespace

Color binColor(int kind) {
    switch (kind) {
        case 0:
            return hex(0xA8302A);
        case 1:
            return hex(0x2B5893);
        // Kind 2 and any other value share this colour, matching the default case in drawBinFace.
        default:
            return hex(0x80522F);
    }
}

void drawBinBack(const Drawing& d, int kind, float bottom) {
    const float x0 = -kHalfWidth + kPostWidth;
    const float x1 = kHalfWidth - kPostWidth;
    // The wall tones below all derive from this one colour, so a change in binColor carries
    // through to the inside.
    const Color inside = shade(binColor(kind), 0.42f);
    d.fill(rectangle(x0, bottom, x1, kBackTop),
           d.linear({0, kBackTop}, {0, kRimTop - 6}, shade(inside, 1.15f), shade(inside, 0.45f)));
    // Inner side walls, lit from the left.
    d.fill(polygon({{x0, kBackTop}, {x0 + 10, kBackTop - 6}, {x0 + 10, bottom}, {x0, bottom}}),
           shade(inside, 1.35f));
    d.fill(polygon({{x1, kBackTop}, {x1 - 10, kBackTop - 6}, {x1 - 10, bottom}, {x1, bottom}}),
           shade(inside, 0.6f));
    d.fill(rectangle(x0, kBackTop - 3, x1, kBackTop),
           d.linear({0, kBackTop}, {0, kBackTop - 3}, hex(0xE9C46E), hex(0x8E6722)));
}

void drawBinFront(const Drawing& d, const Fonts& fonts, int kind, float bottom, bool withPlate) {
    const float x0 = -kHalfWidth;
    const float x1 = kHalfWidth;
    const float inner0 = x0 + kPostWidth;
    const float inner1 = x1 - kPostWidth;

    // The face goes first because it fills the whole front up to the rim, even under the posts.
    drawBinFace(d, kind, bottom);
    // Shadow of the rim on the front.
    d.fill(
        rectangle(inner0, kRimBottom - 4, inner1, kRimBottom),
        d.linear({0, kRimBottom}, {0, kRimBottom - 4}, hex(0x000000, 0.45f), hex(0x000000, 0.0f)));
    d.fill(roundedRectangle(x0 + 3, kRimBottom, x1 - 3, kRimTop, 3.5f),
           d.linear({0, kRimTop}, {0, kRimBottom},
                    {{0, hex(0xFBE3A0)}, {0.45f, hex(0xD7A446)}, {1, hex(0x8A6220)}}));

    // Badge: the letter picture that belongs in this bin, in a brass holder clear of the plate.
    const float iconHeight = kIconTop - kIconBottom - 3.0f;
    // With the present constants the picture is 33 high (7 + 29 - 3) and 66 wide, and the holder
    // around it is 71 by 36.
    const float iconWidth = iconHeight * 2.0f;
    const float iconY = (kIconTop + kIconBottom) * 0.5f;
    const Shape holder = roundedRectangle(-iconWidth * 0.5f - 2.5f, kIconBottom,
                                          iconWidth * 0.5f + 2.5f, kIconTop, 2.5f);
    d.shadow(holder, {0.8f, 1.2f}, 1.2f, 0.5f);
    d.fill(holder, d.linear({0, kIconTop}, {0, kIconBottom}, hex(0xF3D58A), hex(0x8F6522)));
    drawLetter(letterFrame(d, {0, iconY}, iconWidth), fonts, kind);

    if (withPlate) {
        // The plate's top at -32 leaves 3 units below the holder, and its height is fixed whatever
        // bottom is.
        const Shape plate = roundedRectangle(inner0 + 3, kPlateBottom, inner1 - 3, kPlateTop, 3.0f);
        d.shadow(plate, {0.6f, 1.0f}, 1.0f, 0.45f);
        d.fill(plate, hex(0x6F6049));
        d.fill(roundedRectangle(inner0 + 4.2f, kPlateBottom + 1.2f, inner1 - 4.2f, kPlateTop - 1.2f,
                                2.2f),
               textured(d.linear({0, kPlateTop}, {0, kPlateBottom}, hex(0xFBF6E8), hex(0xE7DCC2)),
                        0.02f, 4 * d.unit(), 41));
    }

    // Posts come last: the rim runs to x = -97 and 97, and the posts, covering 92 to 100 on either
    // side, hide its ends.
    drawPost(d, x0, inner0, bottom);
    drawPost(d, inner1, x1, bottom);
}

}  // namespace pictures
