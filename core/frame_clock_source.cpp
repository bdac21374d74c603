#include "core/frame_clock_source.h"

#include <GL/freeglut.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#endif

namespace {

#ifndef _WIN32
// Counted from program start rather than boot: the game keeps times as floats, which would
// lose their fractions after some days of uptime.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
#endif

class SystemClockSource final : public FrameClockSource {
public:
#ifdef _WIN32
    int64_t counterFrequency() override {
        LARGE_INTEGER f;
        return QueryPerformanceFrequency(&f) ? f.QuadPart : 0;
    }
    int64_t counterNow() override {
        LARGE_INTEGER c;
        QueryPerformanceCounter(&c);
        return c.QuadPart;
    }
#else
    int64_t counterFrequency() override {
        return 1000000000;
    }
    int64_t counterNow() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now() - programStart)
            .count();
    }
#endif
    int elapsedMilliseconds() override {
        return glutGet(GLUT_ELAPSED_TIME);
    }
};

}  // namespace

FrameClockSource& systemClockSource() {
    static SystemClockSource source;
    return source;
}
