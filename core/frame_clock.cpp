#include "core/frame_clock.h"

namespace FrameClock {

float delta = 0.0f;
float uncappedDelta = 0.0f;
int32_t seconds = 0;

namespace {

int64_t frequency = 0;
int64_t previousReading = 0;
int64_t currentReading = 0;
int millisecondReading = 0;
bool paused = false;
// Time spent paused, in the unit of the source that measured it.
int64_t pausedCounts = 0;
int pausedMilliseconds = 0;

}  // namespace

namespace detail {
FrameClockSource* source = &systemClockSource();

void reset() {
    delta = 0.0f;
    uncappedDelta = 0.0f;
    seconds = 0;
    frequency = 0;
    previousReading = 0;
    currentReading = 0;
    millisecondReading = 0;
    paused = false;
    pausedCounts = 0;
    pausedMilliseconds = 0;
}
}  // namespace detail

void pause() {
    paused = true;
}

void resume() {
    paused = false;
}

bool isPaused() {
    return paused;
}

void tick() {
    // The first tick starts the clock, so its delta is next to nothing. A millisecond reading
    // of 0 doubles as "not started": GLUT's clock shows 0 only in its first millisecond, so at
    // worst the clock starts twice.
    if (millisecondReading == 0) {
        frequency = detail::source->counterFrequency();
        if (frequency > 0) {
            previousReading = detail::source->counterNow();
        } else {
            frequency = 0;
        }
        millisecondReading = detail::source->elapsedMilliseconds();
    }

    // The whole step since the previous tick counts as paused when the clock is paused now.
    if (frequency > 0) {
        currentReading = detail::source->counterNow();
        const int64_t step = currentReading - previousReading;
        const float f = static_cast<float>(frequency);
        if (paused) {
            pausedCounts += step;
        }
        delta = paused ? 0.0f : static_cast<float>(step) / f;
        seconds = static_cast<int32_t>((currentReading - pausedCounts) / f);
        previousReading = currentReading;
    } else {
        const int now = detail::source->elapsedMilliseconds();
        const int step = now - millisecondReading;
        if (paused) {
            pausedMilliseconds += step;
        }
        delta = paused ? 0.0f : static_cast<float>(step) / 1000.0f;
        millisecondReading = now;
        seconds = (now - pausedMilliseconds) / 1000;
    }

    uncappedDelta = delta;
    // A long stall (a dragged window, a loaded machine) slows the game instead of letting
    // mail jump through ramps in one big step.
    if (delta > 0.03) {
        delta = 0.03f;
    }
}

}  // namespace FrameClock
