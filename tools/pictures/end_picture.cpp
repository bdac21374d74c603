#include <algorithm>
#include <cmath>
#include <vector>

// end.jpg: the game-over screen, an airmail envelope: plain paper at the top where the
// blue message is drawn, mail piled along the bottom, a RETURN TO SENDER mark and a dark
// label at the foot, where the game writes its prompt: dimmed while clicks are not yet taken,
// so the words cannot be part of the picture.
#include "tools/pictures/letter_art.h"
#include "tools/pictures/mail_art.h"
#include "tools/pictures/noise.h"
#include "tools/pictures/pictures.h"
#include "tools/pictures/screen_decor.h"
#include "tools/pictures/screen_frame.h"

namespace pictures {
namespace {

void drawPaper(const Drawing& d) {
    const float h = kScreenHalf;
    d.fill(rectangle(-h, -h, h, h),
           textured(d.linear({0, 300}, {0, -300}, hex(0xFBF7EE), hex(0xEDE3CC)), 0.025f,
                    14 * d.unit(), 61));
    // Shadow of the envelope flap across the lower half, well below the message.
    d.fill(polygon({{-h, 40}, {0, -70}, {h, 40}, {h, 34}, {0, -76}, {-h, 34}}), hex(0x8C7A57),
           0.08f);
}

// Mail scattered along the bottom, drawn back to front.
void drawPile(const Drawing& d, const Fonts& fonts) {
    Scatter random(21);
    struct Piece {
        Vec2 centre;
        float width;
        float degrees;
        int kind;
    };
    std::vector<Piece> pieces;
    for (int i = 0; i < 26; ++i) {
        const float x = random.uniform(-400, 400);
        // Higher near the sides, low in the middle, away from the message.
        const float rise = std::fabs(x) / 400.0f;
        const float y = random.uniform(-290, -150) + rise * rise * 90.0f;
        pieces.push_back({{x, y},
                          random.uniform(92, 128),
                          random.uniform(-35, 35),
                          static_cast<int>(random.uniform(0, 3))});
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.centre.y > b.centre.y; });
    for (const Piece& p : pieces) {
        drawLetterWithShadow(d, fonts, p.kind, p.centre, p.width, p.degrees, 0.4f);
    }
}

void drawReturnMark(const Drawing& d, const Fonts& fonts) {
    const Drawing mark = d.within(Affine::translate(180, -36).then(Affine::rotate(9)));
    const Color ink = hex(0xC0302A, 0.82f);
    Shape shape =
        ringOf(roundedRectangle(-150, -36, 150, 36, 9), roundedRectangle(-144, -30, 144, 30, 6));
    shape.add(placedText(fonts.sansBold, "RETURN TO SENDER", 23, 0, -8, Align::Centre));
    // Worn ink: the noise eats small bits of the mark.
    const Mask full = mark.coverage(shape);
    Mask worn = full;
    for (int y = worn.y0(); y < worn.y0() + worn.height(); ++y) {
        for (int x = worn.x0(); x < worn.x0() + worn.width(); ++x) {
            const float n =
                fractalNoise(static_cast<float>(x) / 3.5f, static_cast<float>(y) / 3.5f, 9);
            worn.cell(x, y) *= std::clamp((n - 0.28f) * 5.0f, 0.0f, 1.0f);
        }
    }
    mark.paint(worn, solid(ink));
}

}  // namespace

Canvas paintEndScreen(const Fonts& fonts) {
    Screen screen(hex(0xF4ECDA));
    const Drawing& d = screen.logical;
    drawPaper(d);

    // Stamp and postmark in the top right corner, clear of the message.
    const Drawing stamp = d.within(Affine::translate(336, 226).then(Affine::rotate(6)));
    const StampArea area = drawStamp(stamp, -36, -44, 36, 44, 3.0f, hex(0xC8322B), 0.4f);
    stamp.fill(star({0, 4}, 20, 8.5f), hex(0xFFF4E0));
    stamp.fill(placedText(fonts.sansBold, "POST", 9, 0, area.y0 + 5, Align::Centre), hex(0xFFF4E0));
    drawPostmark(d, &fonts, {334, 128}, 38, hex(0x3D4250, 0.6f), 2.4f, "CHUTEWISE", "", 0, 0);
    d.fill(star({334, 128}, 9.5f, 4.0f), hex(0x3D4250, 0.6f));

    drawPile(d, fonts);
    drawReturnMark(d, fonts);

    const Shape label = roundedRectangle(-175, -292, 175, -248, 10);
    d.shadow(label, {2, 3}, 5, 0.5f);
    d.fill(label, d.linear({0, -248}, {0, -292}, hex(0x2F4E80), hex(0x1B2F52)));

    drawAirmailFrame(d, 14);
    return std::move(screen.canvas);
}

}  // namespace pictures
