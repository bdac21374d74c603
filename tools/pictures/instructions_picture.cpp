// instructions.jpg: the rules on a sheet of notepaper, with the ramp pictures and each
// letter beside its bin.
#include <algorithm>
#include <string>
#include <vector>

#include "tools/pictures/bin_art.h"
#include "tools/pictures/letter_art.h"
#include "tools/pictures/mail_art.h"
#include "tools/pictures/pictures.h"
#include "tools/pictures/ramp_art.h"
#include "tools/pictures/screen_decor.h"
#include "tools/pictures/screen_frame.h"

namespace pictures {
namespace {

const Color kText = hex(0x1E2A40);
const Color kEmphasis = hex(0xB5271F);
constexpr float kTextSize = 21.0f;
// Rule text starts here. Bullets hang 14 units to its left and the first control column starts 6
// units to its left, so changing it moves all three.
constexpr float kLeft = -335.0f;

struct Run {
    std::string text;
    bool emphasis;
};

// "*...*" marks the words shown in bold red.
std::vector<Run> splitRuns(const std::string& line) {
    std::vector<Run> runs;
    bool emphasis = false;
    std::string current;
    for (const char ch : line) {
        // A star closes the run collected so far and flips the weight, so the star itself is not
        // shown. "*Click a ramp* to switch" meets its first star with nothing collected, which
        // adds no empty run, then gives "Click a ramp" in bold and " to switch" in plain, with the
        // space kept in the second run.
        if (ch == '*') {
            if (!current.empty()) {
                runs.push_back({current, emphasis});
            }
            current.clear();
            emphasis = !emphasis;
        } else {
            current += ch;
        }
    }
    // The tail after the last star. Without this, a line with no stars would give no runs at all.
    if (!current.empty()) {
        runs.push_back({current, emphasis});
    }
    return runs;
}

// Picks the face for a run by the same test as drawRule, so the total agrees with where the drawn
// line ends.
float runsWidth(const Fonts& fonts, const std::vector<Run>& runs, float size) {
    float width = 0;
    for (const Run& run : runs) {
        width += (run.emphasis ? fonts.sansBold : fonts.sans).advance(run.text, size);
    }
    return width;
}

// One bulleted line from kLeft, shrunk if it would run past `maxWidth`.
void drawRule(const Drawing& d, const Fonts& fonts, const std::string& line, float baseline,
              float maxWidth, bool bullet = true) {
    const std::vector<Run> runs = splitRuns(line);
    const float size =
        std::min(kTextSize, kTextSize * maxWidth / runsWidth(fonts, runs, kTextSize));
    if (bullet) {
        const float cap = fonts.sans.capHeight(size);
        // The inner map runs first, so the square turns about its own centre before it is moved.
        // Half its diagonal is 3.6 * 1.414 = 5.1, which puts the left tip at -354.1, just clear of
        // the margin line from drawPaper that ends at -354.6.
        d.fill(transformed(
                   rectangle(-3.6f, -3.6f, 3.6f, 3.6f),
                   Affine::translate(kLeft - 14, baseline + cap * 0.45f).then(Affine::rotate(45))),
               kEmphasis);
    }
    float x = kLeft;
    // Runs are gathered by colour, so two fills paint the line however many runs it has. The
    // shared x keeps the words in reading order across both shapes.
    Shape plain;
    Shape marked;
    for (const Run& run : runs) {
        const FontFace& face = run.emphasis ? fonts.sansBold : fonts.sans;
        (run.emphasis ? marked : plain).add(placedText(face, run.text, size, x, baseline));
        x += face.advance(run.text, size);
    }
    d.fill(plain, kText);
    d.fill(marked, kEmphasis);
}

void drawPaper(const Drawing& d) {
    const Shape sheet = roundedRectangle(-372, -282, 372, 280, 10);
    d.shadow(sheet, {3, 5}, 8, 0.6f);
    // The noise takes no frame of its own, so its 12 design units are turned into pixels here.
    d.fill(sheet, textured(d.linear({0, 280}, {0, -282}, hex(0xFBF6EA), hex(0xEFE5CF)), 0.03f,
                           12 * d.unit(), 91));
    // A faint margin line, as on notepaper.
    d.fill(rectangle(-356, -270, -354.6f, 268), hex(0xD9534A), 0.35f);
}

// A ramp picture on a small patch of wall, so the faint "off" look shows as in the game.
void drawRampTile(const Drawing& d, const Fonts& fonts, float x, bool on,
                  const std::string& label) {
    const float size = 58;
    const float top = 176;
    const Shape tile = roundedRectangle(x - 7, top - size - 7, x + size + 7, top + 7, 6);
    d.shadow(tile, {1, 2}, 2, 0.4f);
    d.fill(tile, d.linear({0, top + 7}, {0, top - size - 7}, hex(0x5B6E80), hex(0x435262)));
    // The negative y scale turns over the ramp's y-down frame, so the picture hangs from `top`,
    // from 176 down to 118, and the tile shows 7 units of wall all round it.
    const float k = size / kRampSize;
    drawRamp(d.within(Affine::translate(x, top).then(Affine::scale(k, -k))), true, on);
    d.fill(placedText(fonts.sansBold, label, 17, x + size * 0.5f, top - size - 28, Align::Centre),
           on ? kEmphasis : kText);
}

void drawBinsRow(const Drawing& d, const Fonts& fonts) {
    const float centres[] = {-220, 0, 220};
    const float binScale = 0.55f;
    const float rim = -56;
    // The bins should end at -104 in this row's frame, but they are drawn from the rim in their
    // own scaled units: (-104 + 56) / 0.55 = -87.3.
    const float binBottom = (-104 - rim) / binScale;
    for (int kind = 0; kind < 3; ++kind) {
        const float x = centres[kind];
        drawLetterWithShadow(d, fonts, kind, {x, 4}, 88, 0, 0.35f);
        // Arrow from the letter down into its bin.
        d.fill(polyline({{x, -24}, {x, -34}}, 3.0f), kText);
        d.fill(polygon({{x - 7, -33}, {x + 7, -33}, {x, -42}}), kText);
        const Drawing bin =
            d.within(Affine::translate(x, rim).then(Affine::scale(binScale, binScale)));
        // The back goes first so that the front covers it.
        drawBinBack(bin, kind, binBottom);
        drawBinFront(bin, fonts, kind, binBottom, false);
    }
}

// One control: a key cap (or the mouse, when `cap` is empty) and what it does.
struct Control {
    std::string cap;
    std::string meaning;
};

// The controls, two to a row, left to right and down.
const std::vector<Control>& controls() {
    // Position follows from the index in this list. Six entries fill the three rows and two
    // columns that drawControls looks up, so a seventh needs another value in kControlRows.
    static const std::vector<Control> list = {
        {"", "click a ramp: on or off"},
        {"P", "pause, and again to play on"},
        {"M", "sound off, and again on"},
        {"F11", "full screen (or Alt+Enter)"},
        {"Escape", "quit"},
        {"Arrows", "pick a ramp, Space: flip"},
    };
    return list;
}

constexpr float kControlSize = 18.0f;
// A key cap is 25 units high, so rows closer than that would touch.
constexpr float kControlRows[] = {-180, -205, -230};
constexpr float kControlColumns[] = {kLeft - 6, 30};

// A small mouse with its left button shaded, standing on the baseline; returns its width.
float drawMouse(const Drawing& d, float x, float baseline) {
    const float w = 17;
    const float h = 24;
    const Shape body = roundedRectangle(x, baseline - 5, x + w, baseline - 5 + h, 8);
    d.outlined(body, solid(hex(0xFFFFFF)), kText, 1.6f);
    // The split lies 58% of the way up the body, at baseline + 8.9. The shaded button stays 1.5
    // units inside the body's left and top edges, and the two dividing lines are drawn after it to
    // cover its lower and right edges.
    const float split = baseline - 5 + h * 0.58f;
    d.fill(roundedRectangle(x + 1.5f, split, x + w * 0.5f, baseline - 6.5f + h, 6), kEmphasis,
           0.85f);
    d.fill(polyline({{x + 1, split}, {x + w - 1, split}}, 1.4f), kText);
    d.fill(polyline({{x + w * 0.5f, split}, {x + w * 0.5f, baseline - 5 + h - 1}}, 1.4f), kText);
    return w;
}

// A key cap with its label, standing on the baseline; returns its width.
float drawKeyCap(const Drawing& d, const Fonts& fonts, const std::string& label, float x,
                 float baseline) {
    const float size = kControlSize * 0.8f;
    // Allows 7 units of padding on both sides of the label, with a floor that keeps single letters
    // from getting a narrow cap: an advance of 8 would give 22 and is raised to 24, while 50 gives
    // 64.
    const float width = std::max(24.0f, fonts.monoBold.advance(label, size) + 14);
    const Shape cap = roundedRectangle(x, baseline - 6, x + width, baseline + 19, 4);
    d.shadow(cap, {1, 1.5f}, 1.2f, 0.35f);
    d.outlined(cap, d.linear({0, baseline + 19}, {0, baseline - 6}, hex(0xFFFFFF), hex(0xE4DCC8)),
               kText, 1.4f);
    d.fill(placedText(fonts.monoBold, label, size, x + width * 0.5f, baseline, Align::Centre),
           kText);
    return width;
}

void drawControls(const Drawing& d, const Fonts& fonts) {
    const std::vector<Control>& list = controls();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Index 3 ("F11") takes column 3 % 2 = 1 and row 3 / 2 = 1, so x 30 and baseline -205.
        const float x = kControlColumns[i % 2];
        const float baseline = kControlRows[i / 2];
        const Control& control = list[i];
        // Caps differ in width, so the returned width decides where the meaning starts.
        const float width = control.cap.empty() ? drawMouse(d, x, baseline)
                                                : drawKeyCap(d, fonts, control.cap, x, baseline);
        d.fill(placedText(fonts.sans, control.meaning, kControlSize, x + width + 10, baseline),
               kText);
    }
}

}  // namespace

Canvas paintInstructions(const Fonts& fonts) {
    Screen screen(hex(0x1C3358));
    const Drawing& d = screen.logical;
    drawNavyBackdrop(d);
    drawPaper(d);

    d.fill(placedText(fonts.serifBold, "How to play", 40, 0, 230, Align::Centre), palette::kNavy);
    d.fill(roundedRectangle(-150, 212, 150, 215.5f, 1.7f), kEmphasis);

    // A limit of 530 ends the text at -335 + 530 = 195, clear of the first ramp tile, whose left
    // edge is at 207.
    drawRule(d, fonts, "Mail drops in from the top, one piece at a time.", 180, 530);
    drawRule(d, fonts, "*Click a ramp* to switch it on or off.", 153, 530);
    drawRule(d, fonts, "A ramp that is on catches and steers the mail;", 126, 530);
    // Continues the sentence above, hence no bullet. The two lines are fitted separately, so a
    // longer wording could leave them at different sizes.
    drawRule(d, fonts, "mail falls straight through a ramp that is off.", 99, 530, false);
    drawRampTile(d, fonts, 214, false, "off");
    drawRampTile(d, fonts, 292, true, "on");

    drawRule(d, fonts, "Each kind of mail has *its own bin*:", 64, 650);
    // Scaled by 0.85 and raised by 26, the row runs from about 48 at the top of the letters to -62
    // at the foot of the bins, which fits between the rules at 64 and -83.
    drawBinsRow(d.within(Affine::translate(0, 26).then(Affine::scale(0.85f, 0.85f))), fonts);

    drawRule(d, fonts, "A piece in the *wrong bin*, or outside the bins, *costs a life*.", -83,
             680);
    drawRule(d, fonts, "Mail *stuck for 10 seconds* is taken away and *costs a life* too.", -106,
             680);
    drawRule(d, fonts, "*Ten lives*; every *fourth* sorted piece gives one back (*fifth* in Rush).",
             -129, 680);
    drawRule(d, fonts, "The mail comes *faster and faster*; in Rush it never stops speeding up.",
             -152, 680);
    drawControls(d, fonts);

    drawClickHint(d, fonts, "Click to start", -262, 28, kEmphasis);
    drawAirmailFrame(d, 14);
    // The canvas is a member of a local object, so without the move its pixels would be copied.
    return std::move(screen.canvas);
}

}  // namespace pictures
