// The application icon: a piece of mail sliding down a lit ramp on a navy tile with an
// airmail border, drawn at each size from the same shapes.
#include "tools/pictures/letter_art.h"
#include "tools/pictures/mail_art.h"
#include "tools/pictures/pictures.h"
#include "tools/pictures/ramp_art.h"

namespace pictures {
namespace {

// Design frame: 256 units square, origin at the centre, y up.
constexpr float kHalf = 128.0f;
constexpr float kTileHalf = 122.0f;
constexpr float kTileRadius = 46.0f;
constexpr float kBorder = 13.0f;

void drawTile(const Drawing& d) {
    const Shape tile = roundedRectangle(-kTileHalf, -kTileHalf, kTileHalf, kTileHalf, kTileRadius);
    d.shadow(tile, {0, 3}, 4, 0.4f);
    d.fill(tile, hex(0xF7F1E3));
    drawAirmailStripes(d, tile, -kHalf, -kHalf, kHalf, kHalf, 15);
    const float in = kTileHalf - kBorder;
    const Shape face = roundedRectangle(-in, -in, in, in, kTileRadius - kBorder);
    d.fill(face, d.radial({-20, 40}, 190,
                          {{0, hex(0x2F5288)}, {0.6f, hex(0x1C3358)}, {1, hex(0x111F38)}}));
}

void drawMailOnRamp(const Drawing& d, const Fonts& fonts) {
    // The ramp runs from the top left down to the bottom right; its frame is y-down.
    const float x0 = -104;
    const float yTop = 92;
    const float size = 196;
    const float k = size / kRampSize;
    const Drawing face = d.clippedTo(roundedRectangle(-kTileHalf + kBorder, -kTileHalf + kBorder,
                                                      kTileHalf - kBorder, kTileHalf - kBorder,
                                                      kTileRadius - kBorder));
    drawRamp(face.within(Affine::translate(x0, yTop).then(Affine::scale(k, -k))), true, true);
    // The letter rests on the bar's top face, a little past the middle, tilted with it.
    const Vec2 onRamp = {x0 + size * 0.45f, yTop - size * 0.45f};
    const Vec2 up = {0.70710678f, 0.70710678f};
    drawLetterWithShadow(face, fonts, 0, onRamp + up * 34.0f, 136, -45, 0.45f);
}

}  // namespace

Canvas paintIcon(const Fonts& fonts, int pixels) {
    Canvas canvas(pixels, pixels, Color{0, 0, 0, 0});
    const float k = static_cast<float>(pixels) / (2 * kHalf);
    const Drawing d(canvas, Affine{k, 0, 0, -k, kHalf * k, kHalf * k});
    drawTile(d);
    drawMailOnRamp(d, fonts);
    return canvas;
}

}  // namespace pictures
