#include <GL/freeglut.h>

#include "modes/live_mode.h"
#include "physics/geometry.h"
#include "physics/ramp_grid.h"

namespace {
// The grid covers x from -300 to 300 and y from -188 to 188 (bounds excluded), 75 per cell.
constexpr int kGridHalfWidth = 300;
constexpr int kGridHalfHeight = 188;
constexpr int kLastRow = kRampGridRows - 1;
constexpr float kPickDistance = 15.0f;
const Color4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color4 kRampHighlight{1.0f, 1.0f, 0.7f, 1.0f};
}  // namespace

// Later items cover earlier ones: mail passes over the ramps, the bins over both.
void LiveMode::onDisplay() {
    background.draw();
    for (const auto& ramp : ramps) {
        ramp->draw();
    }
    for (const auto& box : boxes) {
        box->draw();
    }
    foreground.draw();
    livesText->draw();
    sortedText->draw();
    bestText->draw();
}

int LiveMode::rampIndexAt(int x, int y) {
    // Window pixels to the logical frame; the same for every window size.
    const int lx = x - 400;
    const int ly = 300 - y;
    if (!(lx > -kGridHalfWidth && lx < kGridHalfWidth) ||
        !(ly > -kGridHalfHeight && ly < kGridHalfHeight)) {
        return -1;
    }
    const int column = (lx + kGridHalfWidth) / kRampGridPitch;
    int row = (kGridHalfHeight - ly) / kRampGridPitch;
    if (row > kLastRow) {
        row = kLastRow;
    }
    return row * kRampGridColumns + column;
}

Line* LiveMode::rampUnderPointer(int x, int y) const {
    const int index = rampIndexAt(x, y);
    if (index < 0 || static_cast<size_t>(index) >= ramps.size()) {
        return nullptr;
    }
    Line* ramp = ramps[static_cast<size_t>(index)].get();
    const Point3 pointer{static_cast<float>(x - 400), static_cast<float>(300 - y), 0.0f};
    if (!(pointLineDistance(pointer, ramp->start, ramp->end) < kPickDistance)) {
        return nullptr;
    }
    return ramp;
}

void LiveMode::onPassiveMotion(int x, int y) {
    for (const auto& ramp : ramps) {
        ramp->color = kWhite;
    }
    if (Line* ramp = rampUnderPointer(x, y)) {
        ramp->color = kRampHighlight;
    }
}

// Any button's release switches the ramp under the pointer; presses do nothing.
void LiveMode::onMouse(int, int buttonState, int x, int y) {
    if (buttonState != GLUT_UP) {
        return;
    }
    Line* ramp = rampUnderPointer(x, y);
    if (ramp == nullptr) {
        return;
    }
    ramp->setActive(!ramp->active);
    sounds.play(ramp->active ? "rampout" : "rampin");
}
