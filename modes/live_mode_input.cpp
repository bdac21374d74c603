#include <GL/freeglut.h>

#include "core/frame_clock.h"
#include "modes/game_sounds.h"
#include "modes/live_mode.h"
#include "modes/pointer_cursor.h"
#include "physics/geometry.h"
#include "physics/ramp_grid.h"
#include "render/camera.h"
#include "render/overlay.h"

namespace {
// Picking finds the cell first and then the distance to its ramp: a cell's empty corners pick
// nothing, and no pointer can pick two ramps.
constexpr float kGridHalfWidth = 300.0f;
constexpr float kGridHalfHeight = 188.0f;
constexpr float kPitch = static_cast<float>(kRampGridPitch);
constexpr int kLastRow = kRampGridRows - 1;
constexpr float kPickDistance = 15.0f;
const Color4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color4 kRampHighlight{1.0f, 1.0f, 0.7f, 1.0f};

// A hand where a click switches a ramp, a crosshair to aim with everywhere else.
constexpr int kOnRampCursor = GLUT_CURSOR_INFO;
constexpr int kOffRampCursor = GLUT_CURSOR_CROSSHAIR;
constexpr int kPausedCursor = GLUT_CURSOR_LEFT_ARROW;

bool isPauseKey(unsigned char key) {
    return key == 'p' || key == 'P';
}

// The wheel arrives as releases of buttons 3 and up; those must not switch ramps.
bool isRealButton(int button) {
    return button == GLUT_LEFT_BUTTON || button == GLUT_MIDDLE_BUTTON ||
           button == GLUT_RIGHT_BUTTON;
}
}  // namespace

// Depth testing is off, so this order is the layering: mail over the ramps, the bins' fronts
// over the mail, the counters over everything.
void LiveMode::onDisplay() {
    if (mailHidesBehind() && canOverlay(foreground)) {
        // The foreground lies over the mail: under opaque mail it is all that shows through.
        backdropSprites.clear();
        backdropSprites.push_back(&background);
        if (placeRampGlow()) {
            backdropSprites.push_back(&rampGlow);
        }
        for (const auto& ramp : ramps) {
            backdropSprites.push_back(ramp.get());
        }
        backdropSprites.push_back(&foreground);
        backdrop.draw(backdropSprites);
        beginOverlay(foreground);
        for (const auto& box : boxes) {
            box->draw();
        }
        endOverlay();
    } else {
        background.draw();
        if (placeRampGlow()) {
            rampGlow.draw();
        }
        for (const auto& ramp : ramps) {
            ramp->draw();
        }
        for (const auto& box : boxes) {
            box->draw();
        }
        foreground.draw();
    }
    livesText->draw();
    sortedText->draw();
    bestText->draw();
    if (paused) {
        drawPauseScreen();
    }
}

bool LiveMode::mailHidesBehind() const {
    for (const auto& box : boxes) {
        if (!box->hidesBehind()) {
            return false;
        }
    }
    return true;
}

// The glow spans the ramp's picture and shows the band within the pick distance of its line.
bool LiveMode::placeRampGlow() {
    if (highlightedRamp < 0 || static_cast<size_t>(highlightedRamp) >= ramps.size()) {
        return false;
    }
    const Line& ramp = *ramps[static_cast<size_t>(highlightedRamp)];
    rampGlow.position = ramp.position;
    rampGlow.scale = ramp.scale;
    rampGlow.texture = ramp.descending ? fallingGlow : risingGlow;
    return true;
}

void LiveMode::drawPauseScreen() {
    pauseShade.draw();
    pausedText->draw();
    resumeText->draw();
}

int LiveMode::rampIndexAt(const Point3& point) {
    if (!(point.x > -kGridHalfWidth && point.x < kGridHalfWidth) ||
        !(point.y > -kGridHalfHeight && point.y < kGridHalfHeight)) {
        return -1;
    }
    // Both dividends are positive here, so truncation is rounding down.
    const int column = static_cast<int>((point.x + kGridHalfWidth) / kPitch);
    int row = static_cast<int>((kGridHalfHeight - point.y) / kPitch);
    if (row > kLastRow) {
        row = kLastRow;
    }
    return row * kRampGridColumns + column;
}

int LiveMode::rampIndexUnderPointer(int x, int y) const {
    const Point3 pointer = pointerToLogical(x, y);
    const int index = rampIndexAt(pointer);
    if (index < 0 || static_cast<size_t>(index) >= ramps.size()) {
        return -1;
    }
    const Line& ramp = *ramps[static_cast<size_t>(index)];
    if (!(pointLineDistance(pointer, ramp.start, ramp.end) < kPickDistance)) {
        return -1;
    }
    return index;
}

Line* LiveMode::rampUnderPointer(int x, int y) const {
    const int index = rampIndexUnderPointer(x, y);
    return index < 0 ? nullptr : ramps[static_cast<size_t>(index)].get();
}

void LiveMode::clearHighlight() {
    for (const auto& ramp : ramps) {
        ramp->color = kWhite;
    }
    highlightedRamp = -1;
}

void LiveMode::onPassiveMotion(int x, int y) {
    clearHighlight();
    if (paused) {
        return;
    }
    highlightedRamp = rampIndexUnderPointer(x, y);
    if (highlightedRamp >= 0) {
        ramps[static_cast<size_t>(highlightedRamp)]->color = kRampHighlight;
    }
    showCursor(highlightedRamp >= 0 ? kOnRampCursor : kOffRampCursor);
}

// On the release, of any button but the wheel: a press can still be taken back by moving off
// the ramp.
void LiveMode::onMouse(int button, int buttonState, int x, int y) {
    if (paused || buttonState != GLUT_UP || !isRealButton(button)) {
        return;
    }
    Line* ramp = rampUnderPointer(x, y);
    if (ramp == nullptr) {
        return;
    }
    ramp->setActive(!ramp->active);
    sounds.play(ramp->active ? GameSound::kRampOut : GameSound::kRampIn);
}

void LiveMode::onKeyboard(unsigned char key, int x, int y) {
    if (!isPauseKey(key)) {
        return;
    }
    setPaused(!paused);
    if (!paused) {
        // GLUT tells where the pointer is: light up what it rests on straight away.
        onPassiveMotion(x, y);
    }
}

// A game nobody can see must not go on losing lives.
void LiveMode::onWindowStatus(int status) {
    if (status == GLUT_HIDDEN || status == GLUT_FULLY_COVERED) {
        setPaused(true);
    }
}

void LiveMode::setPaused(bool on) {
    if (on == paused) {
        return;
    }
    paused = on;
    if (on) {
        FrameClock::pause();
        sounds.pauseAll();
        clearHighlight();
        showCursor(kPausedCursor);
    } else {
        FrameClock::resume();
        sounds.resumeAll();
        showCursor(kOffRampCursor);
    }
}
