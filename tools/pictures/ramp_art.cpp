/*
 * Draws a ramp as a bar along the square's diagonal in two states, solid with rivets or faint with
 * dashed edges, and a wide glow to go with it. Shapes are given by distance along the diagonal and
 * offset from it; onBar turns these into the square's coordinates and band into a polygon. Both
 * entry points clip to the square first and then mirror the frame for a ramp that rises, so the
 * drawing code deals with one direction.
 */
#include "tools/pictures/ramp_art.h"

#include <cmath>

namespace pictures {
namespace {

// The bar lies under the diagonal, so mail resting on the diagonal sits on its top face.
constexpr float kTopFace = -2.0f;
constexpr float kUnderside = 13.0f;
const float kDiagonal = kRampSize * std::sqrt(2.0f);
const Vec2 kAlong = {0.70710678f, 0.70710678f};
const Vec2 kBelow = {-0.70710678f, 0.70710678f};

// t runs along the diagonal from the top-left corner and k across it, positive towards the bottom
// left: onBar(0, 10) is about (-7.1, 7.1).
Vec2 onBar(float t, float k) {
    return kAlong * t + kBelow * k;
}

// The band between two offsets from the diagonal, running past both corners.
Shape band(float k0, float k1) {
    // Points of the square have t between 0 and about 181, so 24 more at each end keeps the cut
    // ends outside it.
    const float from = -24;
    const float to = kDiagonal + 24;
    return polygon({onBar(from, k0), onBar(to, k0), onBar(to, k1), onBar(from, k1)});
}

void drawLit(const Drawing& d) {
    d.shadow(band(kTopFace, kUnderside), {1.6f, 2.4f}, 2.2f, 0.45f);
    // Goes under the main fill and is 1.2 wider on each side, so just that rim stays visible.
    d.fill(band(kTopFace - 1.2f, kUnderside + 1.2f), hex(0x5A2A05));
    d.fill(band(kTopFace, kUnderside), d.linear(onBar(0, kTopFace), onBar(0, kUnderside),
                                                {{0.0f, hex(0xFFE9A8)},
                                                 {0.22f, hex(0xFFC04A)},
                                                 {0.6f, hex(0xF08C1E)},
                                                 {1.0f, hex(0xA94F0C)}}));
    d.fill(band(kTopFace + 0.5f, kTopFace + 2.0f), hex(0xFFFFFF), 0.65f);
    Shape rivets;
    Shape glints;
    for (const float t : {0.18f, 0.5f, 0.82f}) {
        const Vec2 c = onBar(kDiagonal * t, 7.0f);
        rivets.add(circle(c, 2.1f));
        glints.add(circle(c + Vec2{-0.6f, -0.6f}, 0.8f));
    }
    d.fill(rivets, hex(0x7A3A08));
    d.fill(glints, hex(0xFFE2A0));
}

void drawFaint(const Drawing& d) {
    d.fill(band(kTopFace, kUnderside), hex(0xFFFFFF), 0.10f);
    Shape dashes;
    for (const float k : {kTopFace, kUnderside}) {
        dashes.add(dashedPolyline({onBar(-24, k), onBar(kDiagonal + 24, k)}, 1.8f, 9.0f, 6.0f,
                                  false, 24.0f - 3.0f));
    }
    d.fill(dashes, hex(0xFFFFFF), 0.7f);
}

void drawGlow(const Drawing& d) {
    const Color light = hex(0xFFF1A8);
    d.fill(band(-kRampReach, kRampReach), d.linear(onBar(0, -kRampReach), onBar(0, kRampReach),
                                                   {{0.0f, withAlpha(light, 0.2f)},
                                                    {0.12f, withAlpha(light, 0.55f)},
                                                    {0.5f, withAlpha(light, 0.7f)},
                                                    {0.88f, withAlpha(light, 0.55f)},
                                                    {1.0f, withAlpha(light, 0.2f)}}));
    // Crisp edges mark where a click stops reaching the ramp.
    for (const float k : {-kRampReach, kRampReach - 1.5f}) {
        // Both lines lie inside the reach of about 24.9: one from -24.9 to -23.4, the other from
        // 23.4 to 24.9.
        d.fill(band(k, k + 1.5f), hex(0xFFFFFF), 0.85f);
    }
}

}  // namespace

void drawRampGlow(const Drawing& d, bool descending) {
    const Drawing square = d.clippedTo(rectangle(0, 0, kRampSize, kRampSize));
    drawGlow(descending ? square : square.within(Affine{-1, 0, 0, 1, kRampSize, 0}));
}

void drawRamp(const Drawing& d, bool descending, bool on) {
    // The bar runs past the corners; the square cuts it there, as the picture's edges do.
    const Drawing square = d.clippedTo(rectangle(0, 0, kRampSize, kRampSize));
    // The mirror takes x to 128 - x: the square maps onto itself and the bar's underside still
    // faces down.
    const Drawing frame = descending ? square : square.within(Affine{-1, 0, 0, 1, kRampSize, 0});
    if (on) {
        drawLit(frame);
    } else {
        drawFaint(frame);
    }
}

}  // namespace pictures
