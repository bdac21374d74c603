/*
 * Paints the small pictures, each on a canvas as large as the art's own frame, so the drawing
 * code's units serve as pixels without scaling.
 */
#include "tools/pictures/letter_art.h"
#include "tools/pictures/pictures.h"
#include "tools/pictures/ramp_art.h"

namespace pictures {

Canvas paintLetterPicture(const Fonts& fonts, int kind) {
    Canvas canvas(static_cast<int>(kLetterWidth), static_cast<int>(kLetterHeight), hex(0xFFFFFF));
    drawLetter(Drawing(canvas, Affine{}), fonts, kind);
    return canvas;
}

Canvas paintRampPicture(bool descending, bool on) {
    // Starts transparent, unlike the white letter, so the picture shows what lies behind it around
    // the bar.
    Canvas canvas(static_cast<int>(kRampSize), static_cast<int>(kRampSize), Color{0, 0, 0, 0});
    drawRamp(Drawing(canvas, Affine{}), descending, on);
    return canvas;
}

Canvas paintRampGlowPicture(bool descending) {
    Canvas canvas(static_cast<int>(kRampSize), static_cast<int>(kRampSize), Color{0, 0, 0, 0});
    drawRampGlow(Drawing(canvas, Affine{}), descending);
    return canvas;
}

}  // namespace pictures
