#include "shell/frame_pacer.h"

#include <chrono>
#include <thread>

namespace FramePacer {

bool swapsWaitForDisplay = false;

namespace {

constexpr int64_t kSlot = 1000000000 / kFramesPerSecond;

int64_t nextSlot = 0;  // earliest start of the next pass; 0 before the first

int64_t steadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void steadySleepUntil(int64_t nanoseconds) {
    std::this_thread::sleep_until(
        std::chrono::steady_clock::time_point(std::chrono::nanoseconds(nanoseconds)));
}

}  // namespace

namespace detail {
int64_t (*nowNanoseconds)() = steadyNow;
void (*sleepUntil)(int64_t nanoseconds) = steadySleepUntil;

void reset() {
    nextSlot = 0;
}
}  // namespace detail

void waitForNextFrame(bool drawing) {
    const int64_t now = detail::nowNanoseconds();
    if (drawing && swapsWaitForDisplay) {
        nextSlot = now + kSlot;
        return;
    }
    int64_t start = now;
    if (nextSlot != 0 && now < nextSlot) {
        detail::sleepUntil(nextSlot);
        start = nextSlot;
    } else if (nextSlot != 0 && now - nextSlot < kSlot) {
        // A little late: keep to the slots, so the average stays at the frame rate.
        start = nextSlot;
    }
    nextSlot = start + kSlot;
}

}  // namespace FramePacer
