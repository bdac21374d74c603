#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>

// For the start-up benchmark (bench/startup.sh), which sets CHUTEWISE_STARTED_AT_NS to the wall
// clock, in nanoseconds since the epoch, just before it starts the program: the first buffer
// swap then writes one line to standard error with the time since. Without the variable
// nothing is written. Header only, so that the bare window it is compared with uses the very
// same code without linking the game.
inline void reportFirstFrame() {
    static bool reported = false;
    if (reported) {
        return;
    }
    reported = true;
    const char* startedAt = std::getenv("CHUTEWISE_STARTED_AT_NS");
    if (startedAt == nullptr) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long nanoseconds = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    const double milliseconds = static_cast<double>(nanoseconds - std::atoll(startedAt)) / 1e6;
    std::fprintf(stderr, "first frame after %.1f ms\n", milliseconds);
    std::fflush(stderr);
}
