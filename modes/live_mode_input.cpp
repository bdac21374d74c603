#include <GL/freeglut.h>

#include "core/frame_clock.h"
#include "modes/live_mode.h"
#include "modes/pointer_cursor.h"
#include "physics/geometry.h"
#include "physics/ramp_grid.h"
#include "render/camera.h"

namespace {
// Picking finds the cell first and then the distance to its ramp: a cell's empty corners pick
// nothing, and no pointer can pick two ramps. A ramp's cell is one pitch each way, centred on
// the ramp's square; the bottom row's cells reach on down to the foot of their ramps.
constexpr float kOverhang = (kRampSpan - kRampGridPitch) / 2.0f;
constexpr float kPickLeft = kRampGridLeft + kOverhang;
constexpr float kPickRight = kPickLeft + kRampGridPitch * kRampGridColumns;
constexpr float kPickTop = kRampGridTop + kRampSpan - kOverhang;
constexpr float kPickBottom = kRampGridTop - kRampGridPitch * (kRampGridRows - 1);
constexpr int kLastRow = kRampGridRows - 1;
constexpr float kPickDistance = 15.0f;
const Color4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color4 kRampHighlight{1.0f, 1.0f, 0.7f, 1.0f};

// A hand where a click switches a ramp, a crosshair to aim with everywhere else.
constexpr int kOnRampCursor = GLUT_CURSOR_INFO;
constexpr int kOffRampCursor = GLUT_CURSOR_CROSSHAIR;
constexpr int kPausedCursor = GLUT_CURSOR_LEFT_ARROW;

// The wheel arrives as releases of buttons 3 and up; those must not switch ramps.
bool isRealButton(int button) {
    return button == GLUT_LEFT_BUTTON || button == GLUT_MIDDLE_BUTTON ||
           button == GLUT_RIGHT_BUTTON;
}
}  // namespace

int LiveMode::rampIndexAt(const Point3& point) {
    if (!(point.x > kPickLeft && point.x < kPickRight) ||
        !(point.y > kPickBottom && point.y < kPickTop)) {
        return -1;
    }
    // Both dividends are positive here, so truncation is rounding down.
    const int column = static_cast<int>((point.x - kPickLeft) / kRampGridPitch);
    int row = static_cast<int>((kPickTop - point.y) / kRampGridPitch);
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

void LiveMode::lightRampUnder(int x, int y) {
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

// The mouse takes over from the keys: the cursor's frame goes until a key is used again.
void LiveMode::onPassiveMotion(int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
    cursorShown = false;
    lightRampUnder(x, y);
}

// On the release, of any button but the wheel: a press can still be taken back by moving off
// the ramp.
void LiveMode::onMouse(int button, int buttonState, int x, int y) {
    if (paused || buttonState != GLUT_UP || !isRealButton(button)) {
        return;
    }
    const int index = rampIndexUnderPointer(x, y);
    if (index >= 0) {
        switchRamp(static_cast<std::size_t>(index));
    }
}

// GLUT tells where the pointer is with every key; a resumed game lights up what it rests on.
void LiveMode::onKeyboard(unsigned char, int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
}

void LiveMode::moveCursor(int dx, int dy) {
    if (ramps.empty()) {
        return;
    }
    if (cursorRamp < 0 || static_cast<size_t>(cursorRamp) >= ramps.size()) {
        cursorRamp = kFirstCursorRamp % static_cast<int>(ramps.size());
    }
    cursorRamp = static_cast<int>(nextRampToward(ramps, static_cast<size_t>(cursorRamp), dx, dy));
}

// While the frame is hidden (at the start, and after the mouse moved) the first cursor key
// only brings it back where it was: no key moves or switches what the player cannot see.
void LiveMode::onAction(Action action) {
    if (action == Action::kPause) {
        setPaused(!paused);
        if (!paused) {
            lightRampUnder(pointerX_, pointerY_);
        }
        return;
    }
    if (paused) {
        return;
    }
    const bool cursorKey = action == Action::kUp || action == Action::kDown ||
                           action == Action::kLeft || action == Action::kRight ||
                           action == Action::kChoose;
    if (!cursorKey) {
        return;
    }
    if (!cursorShown) {
        cursorShown = true;
        return;
    }
    switch (action) {
        case Action::kUp:
            moveCursor(0, 1);
            break;
        case Action::kDown:
            moveCursor(0, -1);
            break;
        case Action::kLeft:
            moveCursor(-1, 0);
            break;
        case Action::kRight:
            moveCursor(1, 0);
            break;
        default:
            if (cursorRamp >= 0) {
                switchRamp(static_cast<std::size_t>(cursorRamp));
            }
            break;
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
        replayRecorder.paused();
        FrameClock::pause();
        sounds.pauseAll();
        clearHighlight();
        showCursor(kPausedCursor);
    } else {
        replayRecorder.resumed();
        FrameClock::resume();
        sounds.resumeAll();
        showCursor(kOffRampCursor);
    }
}
