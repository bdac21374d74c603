#pragma once

#include <cstdint>

#include "shell/window_system.h"

// Keeps the game loop to at most kFramesPerSecond passes a second when nothing else holds it
// back: without it GLUT runs its idle callback as fast as it can. The slots are the times at
// which frames show: a pass that draws wakes before its slot by what recent frames took from
// waking to their swap, so that the drawing fits in front of the slot instead of after it,
// and input that came during the sleep is in the frame drawn right after it. A frame drawn
// early is held back to its slot before the swap, so frames show one slot apart whatever
// they cost within the lead. The lead grows at once with a costlier frame but shrinks only a
// little each frame.
class FramePacer {
public:
    static constexpr int kFramesPerSecond = 60;

    // Reads the clock of the window system and sleeps through it.
    explicit FramePacer(WindowSystem& system) : system_(system) {}

    // Sleeps until the next frame slot (less the frame's expected cost when drawing is true),
    // unless drawing is true and swaps wait for the display, which holds the loop back by
    // itself. A pass that starts late starts the slots over from now instead of hurrying to
    // catch up.
    void waitForNextFrame(bool drawing);
    // The frame of the pass that last waited is drawn (and finished) and about to be swapped:
    // sleeps until its slot when its pass woke early for it.
    void holdUntilSlot();
    // True when the frame about to be swapped is to be held back to its slot.
    bool holdsFrame() const { return passStart_ != 0 && slot_ != 0; }
    // The frame of the pass that last waited was swapped: what it took, but for the hold,
    // counts towards the time the next drawing passes wake early by.
    void frameShown();
    // How long before its slot a drawing pass wakes: at least the last frame's cost plus a
    // margin, at most half a slot; 0 before any frame was shown.
    int64_t expectedCost() const { return lead_; }

    // Set once the driver waits for the display on every buffer swap (a swap interval of 1).
    bool swapsWaitForDisplay = false;

private:
    WindowSystem& system_;
    int64_t nextSlot_ = 0;   // when the next pass's frame is to show; 0 before the first
    int64_t passStart_ = 0;  // when the last pass woke, 0 once its frame was shown
    int64_t slot_ = 0;       // when its frame is to show, 0 unless it woke early for it
    int64_t held_ = 0;       // how long its frame was held back to the slot
    int64_t lead_ = 0;
};
