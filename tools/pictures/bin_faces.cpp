#include "tools/pictures/bin_faces.h"

#include "tools/pictures/bin_art.h"
#include "tools/pictures/mail_art.h"

namespace pictures {
namespace {

using namespace bin;

// The band between the rim and the plate, where the pattern shows best.
constexpr float kBandTop = kRimBottom;
constexpr float kBandBottom = kPlateTop;
constexpr float kBandMiddle = (kBandTop + kBandBottom) * 0.5f;

// White letters: cream envelope paper with a red stamp each side of the badge, cancelled
// with wavy lines as on the letters themselves.
void drawLetterFace(const Drawing& d, const Shape& front) {
    d.fill(front, textured(solid(hex(0xF6EFDF)), 0.03f, 6.0f * d.unit(), 17));
    const float half = 8.5f;
    const float top = kBandMiddle + 10.0f;
    const float bottom = kBandMiddle - 10.0f;
    for (const float x : {-62.0f, 62.0f}) {
        const StampArea inner =
            drawStamp(d, x - half, bottom, x + half, top, 1.2f, palette::kPostRed, 0.3f);
        d.fill(star({(inner.x0 + inner.x1) * 0.5f, (inner.y0 + inner.y1) * 0.5f}, 5.2f, 2.2f),
               hex(0xFFF4E0));
    }
    Shape waves;
    for (const float y : {kBandMiddle + 4.0f, kBandMiddle - 4.0f}) {
        for (const float x : {-84.0f, 40.0f}) {
            waves.add(polyline(wave({x, y}, {x + 44.0f, y}, 1.2f, 3.0f), 1.1f));
        }
    }
    d.fill(waves, hex(0x4B505C), 0.4f);
}

// Airmail: the red and blue diagonal stripes of the airmail border on pale blue paper, the
// stripes wider than the gaps so the face reads darker than the letters' one.
void drawAirmailFace(const Drawing& d, const Shape& front, float x0, float x1, float bottom) {
    d.fill(front, hex(0xE3EEFA));
    drawAirmailStripes(d, front, x0, bottom, x1, kRimBottom, 10.5f, 7.0f);
}

// Parcels: dark wood tied with light twine, across the band and down either side.
void drawParcelFace(const Drawing& d, const Shape& front, float x0, float x1, float bottom) {
    const Color base = binColor(2);
    d.fill(front, woodGrain(shade(base, 0.75f), shade(base, 0.55f), 4.0f * d.unit(), 31, false));
    const float width = 5.0f;
    Shape string = rectangle(x0, kBandMiddle - width * 0.5f, x1, kBandMiddle + width * 0.5f);
    for (const float x : {-66.0f, 66.0f}) {
        string.add(rectangle(x - width * 0.5f, bottom, x + width * 0.5f, kRimBottom));
    }
    d.shadow(string, {0.4f, 0.7f}, 0.8f, 0.45f);
    d.fill(string, hex(0x8D7446));
    const Drawing twine = d.clippedTo(string);
    twine.fill(string, hex(0xF0E2BE));
    Shape twists;
    for (float x = x0; x < x1; x += 3.6f) {
        twists.add(segment({x, kBandMiddle - 1.8f}, {x + 2.0f, kBandMiddle + 1.8f}, 0.6f));
    }
    for (float y = bottom; y < kRimBottom; y += 3.6f) {
        for (const float x : {-66.0f, 66.0f}) {
            twists.add(segment({x - 1.8f, y + 2.0f}, {x + 1.8f, y}, 0.6f));
        }
    }
    twine.fill(twists, hex(0x8D7446), 0.6f);
}

}  // namespace

void drawBinFace(const Drawing& d, int kind, float bottom) {
    // Under the posts as well, so no seam between post and front lets the field show through.
    const float x0 = -kHalfWidth;
    const float x1 = kHalfWidth;
    const Shape front = rectangle(x0, bottom, x1, kRimBottom);
    switch (kind) {
        case 0:
            drawLetterFace(d, front);
            break;
        case 1:
            drawAirmailFace(d, front, x0, x1, bottom);
            break;
        default:
            drawParcelFace(d, front, x0, x1, bottom);
            break;
    }
    // Lighter under the rim, darker towards the floor.
    d.fill(front,
           d.linear({0, kRimBottom}, {0, bottom}, hex(0x000000, 0.0f), hex(0x000000, 0.38f)));
}

}  // namespace pictures
