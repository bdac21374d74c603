#include "shell/frame_pacer.h"

#include <algorithm>

namespace {
constexpr int64_t kSlot = 1000000000 / FramePacer::kFramesPerSecond;
// For the frames a little costlier than the costliest lately, and the sleep's own lateness.
constexpr int64_t kMargin = 1000000;
// How much a lead may shrink from one frame to the next: one that fell at once would have the
// first cheap frame after a costly one wake, and show, later by the whole difference.
constexpr int64_t kShrink = 250000;
}  // namespace

void FramePacer::waitForNextFrame(bool drawing) {
    const int64_t now = system_.nowNanoseconds();
    held_ = 0;
    slot_ = 0;
    if (drawing && swapsWaitForDisplay) {
        nextSlot_ = now + kSlot;
        passStart_ = now;
        return;
    }
    const int64_t lead = drawing ? expectedCost() : 0;
    int64_t shows = now + lead;
    if (nextSlot_ != 0 && shows < nextSlot_) {
        system_.sleepUntil(nextSlot_ - lead);
        shows = nextSlot_;
    } else if (nextSlot_ != 0 && shows - nextSlot_ < kSlot) {
        // A little late: keep to the slots, so the average stays at the frame rate.
        shows = nextSlot_;
    }
    nextSlot_ = shows + kSlot;
    passStart_ = system_.nowNanoseconds();
    slot_ = lead > 0 ? shows : 0;
}

void FramePacer::holdUntilSlot() {
    if (passStart_ == 0 || slot_ == 0) {
        return;
    }
    const int64_t now = system_.nowNanoseconds();
    if (now < slot_) {
        system_.sleepUntil(slot_);
        held_ = system_.nowNanoseconds() - now;
    }
    slot_ = 0;
}

void FramePacer::frameShown() {
    if (passStart_ == 0) {
        return;  // a frame drawn outside the passes, as for an exposed window
    }
    const int64_t wanted = system_.nowNanoseconds() - passStart_ - held_ + kMargin;
    lead_ = std::min(std::max(wanted, lead_ - kShrink), kSlot / 2);
    passStart_ = 0;
}
