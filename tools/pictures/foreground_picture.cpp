// fg.png: the overlay in front of the mail: pigeonhole cabinets at both sides and the three
// bins along the bottom, with light label plates for the counters. Clear everywhere else.
#include "tools/pictures/bin_art.h"
#include "tools/pictures/letter_art.h"
#include "tools/pictures/mail_art.h"
#include "tools/pictures/noise.h"
#include "tools/pictures/pictures.h"
#include "tools/pictures/screen_frame.h"

namespace pictures {
namespace {

constexpr float kBinCentres[] = {-200.0f, 0.0f, 200.0f};
constexpr float kBinRim = -226.0f;
constexpr float kFieldEdge = 300.0f;

// A few letters lying in a pigeonhole, seen from the front as a stack of edges, sometimes
// with one leaning against the side.
void drawPigeonholeMail(const Drawing& d, const Fonts& fonts, float x0, float x1, float y0,
                        Scatter& random) {
    const Color edges[] = {hex(0xF3EEE2), hex(0xCFE0F3), hex(0xC18D59), hex(0xF7F4EC),
                           hex(0xB9D2EE)};
    float y = y0;
    const int count = static_cast<int>(random.uniform(1, 5));
    for (int i = 0; i < count; ++i) {
        const float thick = random.uniform(3.0f, 5.5f);
        const float inset0 = random.uniform(2, 9);
        const float inset1 = random.uniform(2, 9);
        const Color c = edges[static_cast<int>(random.uniform(0, 5))];
        d.fill(rectangle(x0 + inset0, y, x1 - inset1, y + thick), c);
        d.fill(rectangle(x0 + inset0, y, x1 - inset1, y + 0.8f), hex(0x000000), 0.3f);
        y += thick;
    }
    if (random.uniform(0, 1) < 0.55f) {
        const int kind = static_cast<int>(random.uniform(0, 3));
        const float tilt = random.uniform(-14, 14);
        const float cx = random.uniform(x0 + 28, x1 - 28);
        drawLetterWithShadow(d, fonts, kind, {cx, y + 12}, 48, tilt, 0.4f);
    }
}

void drawCabinet(const Drawing& d, const Fonts& fonts, float inner, float outer,
                 std::uint32_t seed) {
    const float left = std::min(inner, outer);
    const float right = std::max(inner, outer);
    const float h = kScreenHalf;
    d.fill(rectangle(left, -h, right, h),
           woodGrain(hex(0x6B4327), hex(0x45291A), 5 * d.unit(), seed, true));
    // Pigeonholes.
    const float cellLeft = left + 12;
    const float cellRight = right - 12;
    Scatter random(seed);
    for (float top = 296; top > -h; top -= 60) {
        const float bottom = top - 48;
        const Shape cell = rectangle(cellLeft, bottom, cellRight, top);
        d.fill(cell, d.linear({0, top}, {0, bottom}, hex(0x1B120C), hex(0x3A2819)));
        const Drawing inside = d.clippedTo(cell);
        drawPigeonholeMail(inside, fonts, cellLeft, cellRight, bottom, random);
        // Shade from the shelf above.
        inside.fill(rectangle(cellLeft, top - 10, cellRight, top),
                    d.linear({0, top}, {0, top - 10}, hex(0x000000, 0.6f), hex(0x000000, 0.0f)));
        // Lit front edge of the shelf below.
        d.fill(rectangle(cellLeft - 2, bottom - 3, cellRight + 2, bottom), hex(0xA87A50), 0.7f);
        // Brass number plate.
        const Shape plate = roundedRectangle(-11, -4.5f, 11, 4.5f, 1.5f);
        const Drawing tag =
            d.within(Affine::translate((cellLeft + cellRight) * 0.5f, bottom - 7.5f));
        tag.fill(plate, tag.linear({0, 4.5f}, {0, -4.5f}, hex(0xF2D58C), hex(0x94691F)));
        const int number = static_cast<int>(random.uniform(10, 99));
        tag.fill(placedText(fonts.monoBold, std::to_string(number), 7.0f, 0, -2.6f, Align::Centre),
                 hex(0x3B2A10));
    }
    // Moulding along the edge of the playing field.
    const float sign = inner > outer ? 1.0f : -1.0f;
    d.fill(rectangle(inner - sign * 7, -h, inner, h),
           d.linear({inner - sign * 7, 0}, {inner, 0}, hex(0x3A2416), hex(0x9A6A40)));
    d.fill(rectangle(inner - sign * 1.2f, -h, inner, h), hex(0xE8C17A), 0.8f);
}

}  // namespace

Canvas paintForeground(const Fonts& fonts) {
    Screen screen(Color{0, 0, 0, 0});
    const Drawing& d = screen.logical;
    drawCabinet(d, fonts, -kFieldEdge, -kScreenHalf, 7);
    drawCabinet(d, fonts, kFieldEdge, kScreenHalf, 8);
    for (int kind = 0; kind < 3; ++kind) {
        drawBinFront(d.within(Affine::translate(kBinCentres[kind], kBinRim)), fonts, kind,
                     -kScreenHalf - kBinRim);
    }
    return std::move(screen.canvas);
}

}  // namespace pictures
