// Loaded into a program with LD_PRELOAD, it watches the program's buffer swaps without the
// program knowing: bench/startup.sh and bench/running.sh read what it writes to standard error.
//  - With CHUTEWISE_STARTED_AT_NS set to the wall clock, in nanoseconds since the epoch, at
//    which the program was started: "first frame after N ms, M ms of CPU" at the first swap,
//    M being the CPU time of all the process's threads so far.
//  - With CHUTEWISE_COUNT_SWAPS set: "swaps N at T ms" at the first swap in each new second of
//    the monotonic clock, N being the swaps before this one and T the monotonic time: the
//    frame rate between two such lines is the difference of their counts over their times.
//  - With CHUTEWISE_SWAP_LOG set to a file: "swap T" for every swap, T the wall clock in
//    nanoseconds since the epoch when the swap returned; and, with CHUTEWISE_WATCH_PIXELS set
//    to "x,y x,y ..." (window pixels, top row 0), "change I T" for a swap whose frame shows
//    pixel I in another colour than the frame before. bench/hand.sh reads them.
#include <GL/gl.h>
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

// Every swap to the log, with the watched pixels that changed in its frame.
class SwapLog {
public:
    SwapLog() {
        const char* path = std::getenv("CHUTEWISE_SWAP_LOG");
        if (path == nullptr) {
            return;
        }
        file_ = std::fopen(path, "w");
        const char* pixels = std::getenv("CHUTEWISE_WATCH_PIXELS");
        int x = 0;
        int y = 0;
        int used = 0;
        while (pixels != nullptr && count_ < kMostPixels &&
               std::sscanf(pixels, " %d,%d%n", &x, &y, &used) == 2) {
            pixels += used;
            x_[count_] = x;
            y_[count_] = y;
            ++count_;
        }
    }

    bool on() const { return file_ != nullptr; }

    // Before the swap: the back buffer still holds the frame about to show.
    void readPixels() {
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (int i = 0; i < count_; ++i) {
            unsigned char rgb[3] = {};
            // The window's height is the viewport's when the game fills the window.
            glReadPixels(x_[i], viewport[3] - 1 - y_[i], 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
            const long colour = rgb[0] << 16 | rgb[1] << 8 | rgb[2];
            changed_[i] = seen_ && colour != colour_[i];
            colour_[i] = colour;
        }
        seen_ = true;
    }

    void write() {
        const long long now = nanoseconds(CLOCK_REALTIME);
        std::fprintf(file_, "swap %lld\n", now);
        for (int i = 0; i < count_; ++i) {
            if (changed_[i]) {
                std::fprintf(file_, "change %d %lld\n", i, now);
            }
        }
        std::fflush(file_);
    }

private:
    static constexpr int kMostPixels = 16;
    std::FILE* file_ = nullptr;
    int count_ = 0;
    int x_[kMostPixels] = {};
    int y_[kMostPixels] = {};
    long colour_[kMostPixels] = {};
    bool changed_[kMostPixels] = {};
    bool seen_ = false;
};

}  // namespace

extern "C" void glXSwapBuffers(Display* dpy, GLXDrawable drawable) {
    static const auto real = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static bool swapped = false;
    static SwapLog log;
    if (log.on()) {
        log.readPixels();
    }
    real(dpy, drawable);
    if (log.on()) {
        log.write();
    }
    if (!swapped) {
        swapped = true;
        reportFirstSwap();
    }
    countSwap();
}
