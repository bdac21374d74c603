#include "core/frame_clock.h"

#include <GL/freeglut.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#endif

namespace FrameClock {

float delta = 0.0f;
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

#ifdef _WIN32
int64_t systemFrequency() {
    LARGE_INTEGER f;
    return QueryPerformanceFrequency(&f) ? f.QuadPart : 0;
}
int64_t systemCounter() {
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return c.QuadPart;
}
#else
// Counted from program start rather than boot: the game keeps times as floats, which would
// lose their fractions after some days of uptime.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

int64_t systemFrequency() {
    return 1000000000;
}
int64_t systemCounter() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                programStart)
        .count();
}
#endif

int glutMilliseconds() {
    return glutGet(GLUT_ELAPSED_TIME);
}

}  // namespace

namespace detail {
int64_t (*counterFrequency)() = systemFrequency;
int64_t (*counterNow)() = systemCounter;
int (*elapsedMilliseconds)() = glutMilliseconds;

void reset() {
    delta = 0.0f;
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
        frequency = detail::counterFrequency();
        if (frequency > 0) {
            previousReading = detail::counterNow();
        } else {
            frequency = 0;
        }
        millisecondReading = detail::elapsedMilliseconds();
    }

    // The whole step since the previous tick counts as paused when the clock is paused now.
    if (frequency > 0) {
        currentReading = detail::counterNow();
        const int64_t step = currentReading - previousReading;
        const float f = static_cast<float>(frequency);
        if (paused) {
            pausedCounts += step;
        }
        delta = paused ? 0.0f : static_cast<float>(step) / f;
        seconds = static_cast<int32_t>((currentReading - pausedCounts) / f);
        previousReading = currentReading;
    } else {
        const int now = detail::elapsedMilliseconds();
        const int step = now - millisecondReading;
        if (paused) {
            pausedMilliseconds += step;
        }
        delta = paused ? 0.0f : static_cast<float>(step) / 1000.0f;
        millisecondReading = now;
        seconds = (now - pausedMilliseconds) / 1000;
    }

    // A long stall (a dragged window, a loaded machine) slows the game instead of letting
    // mail jump through ramps in one big step.
    if (delta > 0.03) {
        delta = 0.03f;
    }
}

}  // namespace FrameClock
