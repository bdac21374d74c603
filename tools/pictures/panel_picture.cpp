// panel.png and highlight.png: the plate a menu's lines are written on and the bar behind the
// chosen line, in the style of the counter plates and the airmail screens. Both have a clear
// margin all round, so the soft shadow is never cut and the texture's edges never bleed.
#include "tools/pictures/mail_art.h"
#include "tools/pictures/pictures.h"

namespace pictures {
namespace {

// A picture spread over a logical rectangle of halfWidth by halfHeight each side of its
// centre, y up, at `pixelsPerUnit`.
Affine centredFrame(float halfWidth, float halfHeight, float pixelsPerUnit) {
    const float k = pixelsPerUnit;
    return {k, 0, 0, -k, halfWidth * k, halfHeight * k};
}

constexpr float kPanelHalf = 200.0f;
constexpr float kPlateHalf = 184.0f;
constexpr float kStripeBand = 13.0f;
constexpr float kPaperHalf = kPlateHalf - 3.0f - kStripeBand;

constexpr float kBarHalfWidth = 160.0f;
constexpr float kBarHalfHeight = 20.0f;

}  // namespace

Canvas paintPanel(const Fonts&) {
    const int pixels = 512;
    Canvas canvas(pixels, pixels, Color{0, 0, 0, 0});
    const Drawing d(canvas, centredFrame(kPanelHalf, kPanelHalf, pixels / (2 * kPanelHalf)));

    const float h = kPlateHalf;
    const Shape plate = roundedRectangle(-h, -h, h, h, 14);
    d.shadow(plate, {2, 3}, 3.5f, 0.5f);
    d.fill(plate, hex(0x6F6049));
    // The airmail border on its light ground, inside a dark edge like the counter plates'.
    const float band = h - 3;
    const Shape stripes =
        ringOf(roundedRectangle(-band, -band, band, band, 11),
               roundedRectangle(-kPaperHalf, -kPaperHalf, kPaperHalf, kPaperHalf, 6));
    d.fill(stripes, hex(0xF7F1E3));
    drawAirmailStripes(d, stripes, -band, -band, band, band, 11.0f);

    const float p = kPaperHalf;
    const Shape paper = roundedRectangle(-p, -p, p, p, 6);
    d.fill(paper, textured(d.linear({0, p}, {0, -p}, hex(0xFBF7EE), hex(0xF1E8D4)), 0.02f,
                           10 * d.unit(), 63));
    // A thin shadow inside the stripes sets the paper a little lower than the border.
    const Mask edge = d.coverage(ringOf(paper, roundedRectangle(-p + 5, -p + 5, p - 5, p - 5, 3)))
                          .blurred(2 * d.unit(), canvas.width(), canvas.height());
    d.clippedTo(paper).paint(edge, solid(hex(0x000000)), 0.3f);
    return canvas;
}

Canvas paintPanelHighlight(const Fonts&) {
    Canvas canvas(512, 64, Color{0, 0, 0, 0});
    const Drawing d(canvas, centredFrame(kBarHalfWidth, kBarHalfHeight, 512 / (2 * kBarHalfWidth)));

    const float w = kBarHalfWidth - 8;
    const float t = kBarHalfHeight - 6;
    // Darker than the panel's paper, so the chosen line shows without colour, and light
    // enough that dark text on it reads as well as on the paper.
    const Shape bar = roundedRectangle(-w, -t, w, t, 7);
    d.shadow(bar, {0.6f, 1.0f}, 1.0f, 0.45f);
    d.fill(bar, hex(0x9C7326));
    d.fill(
        roundedRectangle(-w + 1.2f, -t + 1.2f, w - 1.2f, t - 1.2f, 6),
        d.linear({0, t}, {0, -t}, {{0, hex(0xF2D486)}, {0.5f, hex(0xE2B458)}, {1, hex(0xD29E40)}}));
    // Arrowheads point in at the chosen line, as on the screens' "Click to" hints, so the
    // choice shows by shape too.
    const float tip = w - 14;
    const float length = 9;
    const float half = 6;
    Shape arrows = polygon({{-tip - length, half}, {-tip - length, -half}, {-tip, 0}});
    arrows.add(polygon({{tip + length, half}, {tip, 0}, {tip + length, -half}}));
    d.fill(arrows, palette::kInk);
    return canvas;
}

}  // namespace pictures
