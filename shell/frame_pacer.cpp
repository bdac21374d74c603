#include "shell/frame_pacer.h"

namespace {
constexpr int64_t kSlot = 1000000000 / FramePacer::kFramesPerSecond;
}  // namespace

void FramePacer::waitForNextFrame(bool drawing) {
    const int64_t now = system_.nowNanoseconds();
    if (drawing && swapsWaitForDisplay) {
        nextSlot_ = now + kSlot;
        return;
    }
    int64_t start = now;
    if (nextSlot_ != 0 && now < nextSlot_) {
        system_.sleepUntil(nextSlot_);
        start = nextSlot_;
    } else if (nextSlot_ != 0 && now - nextSlot_ < kSlot) {
        // A little late: keep to the slots, so the average stays at the frame rate.
        start = nextSlot_;
    }
    nextSlot_ = start + kSlot;
}
