/*
 * Builds the postal ornaments that the pictures share: perforated stamps, postmarks, airmail
 * stripes, a star and an aeroplane. Sizes are in the caller's design units, and nothing is kept
 * between calls. The drawing functions gather contours into a Shape and fill it in one go, so
 * translucent ink does not darken where parts overlap. drawStamp paints its paper through the mask
 * from perforatedPaper and returns the inner area for the caller's artwork, while star and
 * aeroplane return outlines and leave the filling to the caller.
 */
#include "tools/pictures/mail_art.h"

#include <algorithm>
#include <cmath>

namespace pictures {
namespace {

constexpr float kPi = 3.14159265358979f;

// Hole centres spread evenly along a side, corners excluded.
void addHoles(Shape& holes, Vec2 from, Vec2 to, float hole) {
    const float len = length(to - from);
    // Rounding down keeps the pitch at 2.7 radii or more, so at least 0.7 of a radius of paper is
    // left between holes. A side of 72 with radius 3 gives 72 / 8.1 = 8.9, so 8 holes 9 apart, the
    // first 4.5 from the corner. A very short side still gets one, in its middle. `hole` must be
    // above zero.
    const int count = std::max(1, static_cast<int>(std::floor(len / (hole * 2.7f))));
    for (int i = 0; i < count; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        holes.add(circle(from + (to - from) * t, hole));
    }
}

}  // namespace

Mask perforatedPaper(const Drawing& d, float x0, float y0, float x1, float y1, float hole) {
    Shape holes;
    addHoles(holes, {x0, y0}, {x1, y0}, hole);
    addHoles(holes, {x1, y0}, {x1, y1}, hole);
    addHoles(holes, {x1, y1}, {x0, y1}, hole);
    addHoles(holes, {x0, y1}, {x0, y0}, hole);
    // The holes are centred on the edge, so half of each lies outside the paper. Subtracting masks
    // ignores those halves; as reversed contours in one nonzero shape they would be filled.
    return d.coverage(rectangle(x0, y0, x1, y1)).without(d.coverage(holes));
}

StampArea drawStamp(const Drawing& d, float x0, float y0, float x1, float y1, float hole,
                    Color inner, float shadowOpacity) {
    if (shadowOpacity > 0) {
        const float lift = std::fabs(x1 - x0) * 0.04f;
        d.shadow(rectangle(x0, y0, x1, y1), {lift, lift}, lift * 1.2f, shadowOpacity);
    }
    d.paint(perforatedPaper(d, x0, y0, x1, y1, hole), solid(hex(0xFBF8F1)));
    const float inset = hole * 2.0f;
    // The sign lets y0 and y1 come in either order, for y-up and y-down frames, and the returned
    // area keeps that order. x has no such sign, so x0 must be the smaller. With hole 3, a stamp
    // from (-36, -44) to (36, 44) returns (-30, -38) to (30, 38).
    const float sy = y1 > y0 ? 1.0f : -1.0f;
    const StampArea area{x0 + inset, y0 + inset * sy, x1 - inset, y1 - inset * sy};
    d.fill(
        rectangle(area.x0, area.y0, area.x1, area.y1),
        d.linear({area.x0, area.y0}, {area.x1, area.y1}, shade(inner, 1.12f), shade(inner, 0.86f)));
    return area;
}

void drawPostmark(const Drawing& d, const Fonts* fonts, Vec2 centre, float radius, Color ink,
                  float lineWidth, const std::string& top, const std::string& middle, int waves,
                  float waveLength) {
    Shape marks = ringOf(circle(centre, radius), circle(centre, radius - lineWidth));
    // Without fonts the mark is just the outer ring and any waves; the inner ring goes with the
    // lettering.
    if (fonts != nullptr) {
        const float inner = radius * 0.62f;
        marks.add(ringOf(circle(centre, inner), circle(centre, inner - lineWidth * 0.7f)));
        const float size = radius * 0.26f;
        if (!top.empty()) {
            marks.add(textOnCircle(fonts->sansBold, top, size, centre, inner + lineWidth * 0.9f));
        }
        if (!middle.empty()) {
            const float middleSize = radius * 0.3f;
            marks.add(placedText(fonts->sansBold, middle, middleSize, centre.x,
                                 centre.y - fonts->sansBold.capHeight(middleSize) * 0.5f,
                                 Align::Centre));
        }
    }
    const float spacing = radius * 0.42f;
    for (int i = 0; i < waves; ++i) {
        // Centres the lines on the mark: four waves sit at -1.5, -0.5, 0.5 and 1.5 spacings. They
        // start just outside the ring and run left, and a longer waveLength adds waves instead of
        // stretching them.
        const float y = centre.y + (static_cast<float>(i) - (waves - 1) * 0.5f) * spacing;
        const float startX = centre.x - radius * 1.05f;
        marks.add(polyline(wave({startX, y}, {startX - waveLength, y}, radius * 0.09f,
                                waveLength / (radius * 0.9f)),
                           lineWidth));
    }
    d.fill(marks, ink);
}

void drawAirmailStripes(const Drawing& d, const Shape& area, float x0, float y0, float x1, float y1,
                        float stripe) {
    drawAirmailStripes(d, area, x0, y0, x1, y1, stripe, stripe);
}

void drawAirmailStripes(const Drawing& d, const Shape& area, float x0, float y0, float x1, float y1,
                        float stripe, float gap) {
    const Drawing inside = d.clippedTo(area);
    const float height = std::fabs(y1 - y0);
    // The bands lean 45 degrees, their tops shifted right by `height`, so they must start that far
    // to the left to reach the upper left corner.
    const float left = std::min(x0, x1) - height;
    const float right = std::max(x0, x1) + height;
    const float bottom = std::min(y0, y1);
    const float top = std::max(y0, y1);
    Shape red;
    Shape blue;
    int index = 0;
    // Gaps keep whatever was painted before. stripe + gap must be above zero or x would never
    // reach `right`.
    for (float x = left; x < right; x += stripe + gap, ++index) {
        Shape& band = (index % 2 == 0) ? red : blue;
        band.add(polygon(
            {{x, bottom}, {x + stripe, bottom}, {x + stripe + height, top}, {x + height, top}}));
    }
    inside.fill(red, palette::kPostRed);
    inside.fill(blue, palette::kAirBlue);
}

Shape star(Vec2 centre, float outer, float inner, float rotationDegrees) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart alternate between tip and notch; the added 90 puts the
        // first tip straight up in a y-up frame.
        const float angle =
            (rotationDegrees + 90.0f + 36.0f * static_cast<float>(i)) * kPi / 180.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return polygon(points);
}

Shape aeroplane(Vec2 centre, float halfLength) {
    // Coordinates are fractions of halfLength, with the nose at +1 and the tail tips at -1. Wings
    // and tail start at 0.08 and 0.05, inside the body's half height of 0.11.
    const float s = halfLength;
    auto p = [&](float x, float y) { return Vec2{centre.x + x * s, centre.y + y * s}; };
    Shape plane;
    plane.add(roundedRectangle(centre.x - 0.95f * s, centre.y - 0.11f * s, centre.x + 1.0f * s,
                               centre.y + 0.11f * s, 0.11f * s));
    plane.add(polygon({p(0.25f, 0.08f), p(-0.1f, 0.95f), p(-0.32f, 0.95f), p(-0.12f, 0.08f)}));
    plane.add(polygon({p(0.25f, -0.08f), p(-0.1f, -0.95f), p(-0.32f, -0.95f), p(-0.12f, -0.08f)}));
    plane.add(polygon({p(-0.7f, 0.05f), p(-0.92f, 0.42f), p(-1.0f, 0.42f), p(-0.9f, 0.05f)}));
    plane.add(polygon({p(-0.7f, -0.05f), p(-0.92f, -0.42f), p(-1.0f, -0.42f), p(-0.9f, -0.05f)}));
    return plane;
}

}  // namespace pictures
