/*
 * Paints the parts that frame a full-screen picture: a backdrop to start with, stripes to finish
 * with, and shadowed text and a click hint in between. Coordinates are the centred logical units
 * of screen_frame.h, with y upwards. The backdrop fills the whole square, while the frame measures
 * its inner edge from the part the window shows.
 */
#include "tools/pictures/screen_decor.h"

#include "tools/pictures/mail_art.h"
#include "tools/pictures/noise.h"
#include "tools/pictures/screen_frame.h"

namespace pictures {

void drawNavyBackdrop(const Drawing& d) {
    const float h = kScreenHalf;
    d.fill(rectangle(-h, -h, h, h),
           textured(d.radial({0, 60}, 520,
                             {{0, hex(0x2B4A78)}, {0.6f, hex(0x1C3358)}, {1, hex(0x111F38)}}),
                    0.04f, 40 * d.unit(), 77));
    // Envelope outlines on a loose grid.
    Scatter random(5);
    Shape outlines;
    for (float y = -330; y < 360; y += 78) {
        for (float x = -420; x < 440; x += 96) {
            // Separate statements fix the order in which the random values are drawn; as arguments
            // of one call they could be evaluated in any order.
            const float jx = random.uniform(-18, 18);
            const float jy = random.uniform(-14, 14);
            const float turn = random.uniform(-25, 25);
            const Affine place =
                Affine::translate(x + jx + (static_cast<int>(y) % 2 ? 0 : 48), y + jy)
                    .then(Affine::rotate(turn));
            const Shape body =
                ringOf(rectangle(-20, -10, 20, 10), rectangle(-18.4f, -8.4f, 18.4f, 8.4f));
            outlines.add(transformed(body, place));
            outlines.add(transformed(polyline({{-19, 9}, {0, -2}, {19, 9}}, 1.4f), place));
        }
    }
    // One fill for the whole collection: filled piece by piece, a flap would add its tint a second
    // time where it crosses its envelope's outline.
    d.fill(outlines, hex(0xDDE7F5), 0.07f);
}

void drawAirmailFrame(const Drawing& d, float width) {
    const float x = kScreenHalf;
    const float y = kVisibleHalfHeight;
    // The ring reaches out to 400 in y although 300 is visible. With a width of 14 the opening is
    // 386 by 286 to each side of the centre. The width must stay below 294, or the shadow's inner
    // rectangle below turns inside out.
    const Shape ring = ringOf(rectangle(-x, -kScreenHalf, x, kScreenHalf),
                              rectangle(-x + width, -y + width, x - width, y - width));
    d.fill(ring, hex(0xF7F1E3));
    drawAirmailStripes(d, ring, -x, -kScreenHalf, x, kScreenHalf, width * 1.25f);
    // A thin shadow inside the stripes lifts the frame off the picture.
    const Shape inner = rectangle(-x + width, -y + width, x - width, y - width);
    const Mask edge =
        d.coverage(ringOf(rectangle(-x + width, -y + width, x - width, y - width),
                          rectangle(-x + width + 6, -y + width + 6, x - width - 6, y - width - 6)))
            .blurred(3 * d.unit(), d.canvas().width(), d.canvas().height());
    // The blur spreads both ways from the edge; clipping to the opening keeps it off the stripes.
    d.clippedTo(inner).paint(edge, solid(hex(0x000000)), 0.35f);
}

void drawShadowedText(const Drawing& d, const Shape& text, const Paint& paint,
                      float shadowOpacity) {
    d.shadow(text, {1.5f, 2.0f}, 2.0f, shadowOpacity);
    d.fill(text, paint);
}

void drawClickHint(const Drawing& d, const Fonts& fonts, const std::string& text, float baseline,
                   float size, Color color) {
    const float width = fonts.sansBold.advance(text, size);
    const float cap = fonts.sansBold.capHeight(size);
    const float mid = baseline + cap * 0.5f;
    const float gap = size * 0.6f;
    const float arrow = cap * 0.5f;
    Shape shape = placedText(fonts.sansBold, text, size, 0, baseline, Align::Centre);
    const float left = -width * 0.5f - gap;
    const float right = width * 0.5f + gap;
    // Both arrowheads point inwards at the text. They reach half a cap height above and below mid,
    // so they are as tall as the capitals.
    Shape arrows = polygon(
        {{left - arrow * 1.6f, mid + arrow}, {left, mid}, {left - arrow * 1.6f, mid - arrow}});
    arrows.add(polygon(
        {{right + arrow * 1.6f, mid + arrow}, {right + arrow * 1.6f, mid - arrow}, {right, mid}}));
    drawShadowedText(d, shape, solid(color));
    drawShadowedText(d, arrows, solid(color));
}

}  // namespace pictures
