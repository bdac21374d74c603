// bg.jpg: the sorting-office wall behind the ramp grid, with the three mail chutes at the
// top and the insides of the bins at the bottom.
#include "tools/pictures/bin_art.h"
#include "tools/pictures/mail_art.h"
#include "tools/pictures/pictures.h"
#include "tools/pictures/screen_frame.h"

namespace pictures {
namespace {

// The mail columns and the bins share their centres.
constexpr float kColumns[] = {-200.0f, 0.0f, 200.0f};
constexpr float kBinRim = -226.0f;

void drawWall(const Drawing& d) {
    const float h = kScreenHalf;
    d.fill(rectangle(-h, -h, h, h),
           textured(d.linear({0, 300}, {0, -300}, hex(0x5B6E80), hex(0x435262)), 0.05f,
                    30 * d.unit(), 3));
    // Boards, each with a dark groove and a lit edge.
    Shape grooves;
    Shape edges;
    for (float x = -387.5f; x < h; x += 25.0f) {
        grooves.add(rectangle(x, -h, x + 1.2f, h));
        edges.add(rectangle(x + 1.2f, -h, x + 2.0f, h));
    }
    d.fill(grooves, hex(0x26313C), 0.35f);
    d.fill(edges, hex(0xA9BACB), 0.12f);
    // Skirting rail behind the bins.
    d.fill(rectangle(-h, -196, h, -h),
           d.linear({0, -196}, {0, -240}, hex(0x3A4654), hex(0x2A333D)));
    d.fill(rectangle(-h, -196, h, -192), hex(0x8796A6), 0.6f);
    // The cabinets at both sides (in the overlay) cast shadows onto the wall.
    for (const float sign : {-1.0f, 1.0f}) {
        const float edge = sign * 300.0f;
        d.fill(
            rectangle(edge - sign * 12, -h, edge, h),
            d.linear({edge, 0}, {edge - sign * 12, 0}, hex(0x000000, 0.4f), hex(0x000000, 0.0f)));
    }
    // Light from a lamp above the middle of the room, fading into the corners.
    d.fill(rectangle(-h, -h, h, h),
           d.radial({0, 330}, 520, {{0, hex(0xFFF3D6, 0.16f)}, {1, hex(0xFFF3D6, 0.0f)}}));
    d.fill(rectangle(-h, -h, h, h),
           d.radial({0, 20}, 560, {{0.55f, hex(0x000000, 0.0f)}, {1, hex(0x000000, 0.35f)}}));
}

// Small bolts where the corners of the ramp cells meet.
void drawBolts(const Drawing& d) {
    const float ys[] = {188.5f, 113, 38, -37, -112, -187.5f};
    Shape heads;
    Shape rims;
    Shape glints;
    for (const float y : ys) {
        for (int i = 0; i <= 8; ++i) {
            const Vec2 c = {-300.0f + 75.0f * static_cast<float>(i), y};
            rims.add(circle(c, 4.6f));
            heads.add(circle(c, 3.4f));
            glints.add(circle(c + Vec2{-1.0f, 1.0f}, 1.2f));
        }
    }
    d.shadow(rims, {0.8f, 1.0f}, 1.2f, 0.4f);
    d.fill(rims, hex(0x2C3640));
    d.fill(heads, hex(0x8C99A6));
    d.fill(glints, hex(0xDDE6EE), 0.8f);
}

// A sheet-metal duct coming down from the ceiling, open at the front so the mail is seen
// sliding out of it.
void drawChute(const Drawing& d, float x) {
    const float half = 38.0f;
    const float mouth = 268.0f;
    d.shadow(rectangle(x - half, mouth - 8, x + half, 420), {3, 4}, 6, 0.5f);
    d.fill(rectangle(x - half, mouth, x + half, 420), d.linear({x - half, 0}, {x + half, 0},
                                                               {{0, hex(0x59626B)},
                                                                {0.25f, hex(0xB9C3CC)},
                                                                {0.6f, hex(0x8793A0)},
                                                                {1, hex(0x4A525B)}}));
    // Seams on the duct.
    Shape seams;
    for (float y = 330; y < 420; y += 36) {
        seams.add(rectangle(x - half, y, x + half, y + 1.4f));
    }
    d.fill(seams, hex(0x3A424A), 0.6f);
    // The opening.
    d.fill(rectangle(x - 31, mouth + 4, x + 31, 420),
           d.linear({0, mouth + 4}, {0, 330}, hex(0x0E1114), hex(0x23292F)));
    d.fill(rectangle(x - 31, mouth + 4, x - 26, 420), hex(0x000000), 0.35f);
    // Brass lip at the mouth.
    d.fill(roundedRectangle(x - half - 5, mouth - 8, x + half + 5, mouth + 4, 3),
           d.linear({0, mouth + 4}, {0, mouth - 8},
                    {{0, hex(0xFBE3A0)}, {0.5f, hex(0xD7A446)}, {1, hex(0x83591B)}}));
    Shape rivets;
    for (const float rx : {x - half + 1, x + half - 1}) {
        rivets.add(circle({rx, mouth - 2}, 2.2f));
    }
    d.fill(rivets, hex(0x6E4B16));
    // An arrow painted under the mouth.
    d.fill(polygon({{x - 9, mouth - 16}, {x + 9, mouth - 16}, {x, mouth - 27}}), hex(0xE8D9B0),
           0.25f);
}

}  // namespace

Canvas paintBackground(const Fonts&) {
    Screen screen(hex(0x4A5868));
    const Drawing& d = screen.logical;
    drawWall(d);
    drawBolts(d);
    for (const float x : kColumns) {
        drawChute(d, x);
    }
    for (int kind = 0; kind < 3; ++kind) {
        drawBinBack(d.within(Affine::translate(kColumns[kind], kBinRim)), kind,
                    -kScreenHalf - kBinRim);
    }
    return std::move(screen.canvas);
}

}  // namespace pictures
