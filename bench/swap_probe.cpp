// Loaded into a program with LD_PRELOAD, it watches the program's buffer swaps without the
// program knowing: bench/startup.sh and bench/running.sh read what it writes to standard error.
//  - With CHUTEWISE_STARTED_AT_NS set to the wall clock, in nanoseconds since the epoch, at
//    which the program was started: "first frame after N ms, M ms of CPU" at the first swap,
//    M being the CPU time of all the process's threads so far.
//  - With CHUTEWISE_COUNT_SWAPS set: "swaps N at T ms" at the first swap in each new second of
//    the monotonic clock, N being the swaps before this one and T the monotonic time: the
//    frame rate between two such lines is the difference of their counts over their times.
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
    const long long cpu = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    std::fprintf(stderr, "first frame after %.1f ms, %.1f ms of CPU\n",
                 static_cast<double>(since) / 1e6, static_cast<double>(cpu) / 1e6);
    std::fflush(stderr);
}

void countSwap() {
    static const bool counting = std::getenv("CHUTEWISE_COUNT_SWAPS") != nullptr;
    static long long second = -1;
    static long long swaps = 0;
    if (!counting) {
        return;
    }
    const long long now = nanoseconds(CLOCK_MONOTONIC);
    if (now / 1000000000LL != second) {
        second = now / 1000000000LL;
        std::fprintf(stderr, "swaps %lld at %.3f ms\n", swaps, static_cast<double>(now) / 1e6);
        std::fflush(stderr);
    }
    ++swaps;
}

}  // namespace

extern "C" void glXSwapBuffers(Display* dpy, GLXDrawable drawable) {
    static const auto real = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static bool swapped = false;
    real(dpy, drawable);
    if (!swapped) {
        swapped = true;
        reportFirstSwap();
    }
    countSwap();
}
