// Loaded into a program with LD_PRELOAD, it watches the program's buffer swaps without the
// program knowing: bench/startup.sh and bench/running.sh read what it writes to standard error.
//  - With CHUTEWISE_STARTED_AT_NS set to the wall clock, in nanoseconds since the epoch, at
//    which the program was started: "first frame after N ms" at the first swap.
//  - With CHUTEWISE_COUNT_SWAPS set: "swaps N" at the first swap in a new second of the
//    monotonic clock, N being the swaps of the last second that had any.
#include <GL/glx.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using SwapBuffers = void (*)(Display*, GLXDrawable);

long long nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void reportFirstSwap() {
    const char* startedAt = std::getenv("CHUTEWISE_STARTED_AT_NS");
    if (startedAt == nullptr) {
        return;
    }
    const long long since = nanoseconds(CLOCK_REALTIME) - std::atoll(startedAt);
    std::fprintf(stderr, "first frame after %.1f ms\n", static_cast<double>(since) / 1e6);
    std::fflush(stderr);
}

void countSwap() {
    static const bool counting = std::getenv("CHUTEWISE_COUNT_SWAPS") != nullptr;
    static long long second = -1;
    static int swaps = 0;
    if (!counting) {
        return;
    }
    const long long now = nanoseconds(CLOCK_MONOTONIC) / 1000000000LL;
    if (now != second) {
        if (second >= 0) {
            std::fprintf(stderr, "swaps %d\n", swaps);
            std::fflush(stderr);
        }
        second = now;
        swaps = 0;
    }
    ++swaps;
}

}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static const auto real = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static bool swapped = false;
    real(display, drawable);
    if (!swapped) {
        swapped = true;
        reportFirstSwap();
    }
    countSwap();
}
