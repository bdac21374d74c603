// splash.jpg: the title screen: the name, mail tumbling over lit ramps into the three
// bins, a stamp and a postmark, and the hint to click.
#include "tools/pictures/bin_art.h"
#include "tools/pictures/letter_art.h"
#include "tools/pictures/mail_art.h"
#include "tools/pictures/pictures.h"
#include "tools/pictures/ramp_art.h"
#include "tools/pictures/screen_decor.h"
#include "tools/pictures/screen_frame.h"

namespace pictures {
namespace {

// Builds the lettering from one mask, painted back to front: a blurred dark halo, a dark copy
// grown by 9 units, a red one grown by 5, then the letters. What stays visible is a red border 5
// wide with 4 of dark round it. Another order would bury the narrower layers.
void drawTitle(const Drawing& d, const Fonts& fonts) {
    const float size = 120;
    const float baseline = 150;
    const Shape title = placedText(fonts.sansBold, "Chutewise", size, 0, baseline, Align::Centre);
    const Mask body = d.coverage(title);
    const int w = d.canvas().width();
    const int h = d.canvas().height();
    const Mask red = body.dilated(5 * d.unit(), w, h);
    const Mask dark = body.dilated(9 * d.unit(), w, h);
    d.paint(dark.blurred(6 * d.unit(), w, h), solid(hex(0x000000)), 0.55f);
    d.paint(dark, solid(hex(0x0F1A2E)));
    d.paint(red, d.linear({0, baseline + 90}, {0, baseline - 10}, hex(0xE0483E), hex(0x9C211B)));
    d.paint(body, d.linear({0, baseline + 88}, {0, baseline},
                           {{0, hex(0xFFFBEA)}, {0.5f, hex(0xFBE6A6)}, {1, hex(0xF0B53E)}}));
    // A glint along the top of the letters.
    const Mask upper =
        body.intersected(d.coverage(rectangle(-400, baseline + 58, 400, baseline + 100)));
    d.paint(upper, solid(hex(0xFFFFFF)), 0.35f);

    const Shape subtitle = placedText(fonts.serifBold, "the falling-mail sorting game", 30, 0, 92,
                                      Align::Centre, 0.2f);
    drawShadowedText(d, subtitle, solid(hex(0xF3E3B8)));
}

// A big stamp, its picture a letter dropping down a chute.
void drawBigStamp(const Drawing& d, const Fonts& fonts) {
    // The stamp is laid out round its own origin and turned there, and what goes on it is drawn
    // through the same frame, so it all tilts together.
    const Drawing stamp = d.within(Affine::translate(-312, 0).then(Affine::rotate(-7)));
    const StampArea area = drawStamp(stamp, -52, -64, 52, 64, 4.2f, hex(0xC8322B), 0.5f);
    const Drawing inside = stamp.clippedTo(rectangle(area.x0, area.y0, area.x1, area.y1));
    inside.fill(circle({0, 4}, 36), hex(0xE65A4C), 0.7f);
    Shape lines;
    for (const float y : {30.0f, 22.0f, 14.0f}) {
        // The lines end up at y = 42, 34 and 26, above and to the left of the letter's centre, and
        // are filled before the letter so that it covers them where they meet.
        lines.add(segment({-30, y + 12}, {-14, y + 12}, 2.2f));
    }
    inside.fill(lines, hex(0xFFF4E0), 0.7f);
    drawLetterWithShadow(inside, fonts, 0, {4, 2}, 62, 12, 0.35f);
    inside.fill(placedText(fonts.sansBold, "5", 22, area.x1 - 5, area.y1 - 24, Align::Right),
                hex(0xFFF4E0));
    inside.fill(placedText(fonts.sansBold, "CHUTEWISE", 10.5f, 0, area.y0 + 6, Align::Centre),
                hex(0xFFF4E0));
}

void drawIllustration(const Drawing& d, const Fonts& fonts) {
    // Three bins across the bottom, three quarters of their size in the game.
    const float binScale = 0.78f;
    const float rim = -150;
    // The bin's floor in its own units: (-232 + 150) / 0.78 is about -105, which the scale brings
    // back to 82 below the rim, at y = -232.
    const float binBottom = (-232 - rim) / binScale;
    const float centres[] = {-170, 0, 170};
    for (int kind = 0; kind < 3; ++kind) {
        const Drawing bin =
            d.within(Affine::translate(centres[kind], rim).then(Affine::scale(binScale, binScale)));
        // Only the backs for now. The fronts follow after the mail, so the two low letters appear
        // to drop between back and front. Both loops must use the same placement or the halves
        // come apart.
        drawBinBack(bin, kind, binBottom);
    }
    // Lit ramps (the ramp frame is y-down, 128 units square).
    auto ramp = [&](float x0, float yTop, float size, bool descending) {
        const float k = size / kRampSize;
        // The negative y scale turns the y-down ramp frame over, so (x0, yTop) is the upper left
        // corner. The first ramp below covers x from -262 to -112 and y from 62 down to -88.
        drawRamp(d.within(Affine::translate(x0, yTop).then(Affine::scale(k, -k))), descending,
                 true);
    };
    ramp(-262, 62, 150, true);
    ramp(112, 62, 150, false);
    ramp(-48, -14, 96, false);

    // Mail on its way down, with speed lines.
    Shape streaks;
    for (const Vec2 s : {Vec2{-4, 64}, Vec2{12, 72}, Vec2{28, 60}}) {
        streaks.add(segment(s, s + Vec2{0, 26}, 2.4f));
    }
    d.fill(streaks, hex(0xFFFFFF), 0.3f);
    drawLetterWithShadow(d, fonts, 1, {12, 40}, 86, 14);
    // Turns of -45 and 45 set these two parallel to the ramps under them.
    drawLetterWithShadow(d, fonts, 0, {-198, 34}, 86, -45);
    drawLetterWithShadow(d, fonts, 2, {205, 36}, 86, 45);
    drawLetterWithShadow(d, fonts, 0, {-170, -104}, 62, -8);
    drawLetterWithShadow(d, fonts, 2, {170, -110}, 62, 6);

    for (int kind = 0; kind < 3; ++kind) {
        const Drawing bin =
            d.within(Affine::translate(centres[kind], rim).then(Affine::scale(binScale, binScale)));
        drawBinFront(bin, fonts, kind, binBottom, false);
    }
}

}  // namespace

// Paints from back to front, so each step may cover the ones before it; the striped frame comes
// last and hides whatever strays into the border. The hint's baseline at -272 clears the frame's
// inner edge, at -286, by 14 units.
Canvas paintSplash(const Fonts& fonts) {
    Screen screen(hex(0x1C3358));
    const Drawing& d = screen.logical;
    drawNavyBackdrop(d);
    drawIllustration(d, fonts);
    drawBigStamp(d, fonts);
    const Color ink = hex(0xF3E3B8, 0.55f);
    drawPostmark(d, &fonts, {318, -8}, 54, ink, 3.0f, "CHUTEWISE POST", "", 0, 0);
    d.fill(star({318, -8}, 17, 7), ink);
    drawTitle(d, fonts);
    drawClickHint(d, fonts, "Click to continue", -272, 27, hex(0xF7EBC8));
    drawAirmailFrame(d, 14);
    // A member of a local object is not moved implicitly on return, so without std::move the
    // canvas would be copied.
    return std::move(screen.canvas);
}

}  // namespace pictures
