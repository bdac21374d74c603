#pragma once

#include <cstdint>

#include "shell/window_system.h"

// Keeps the game loop to at most kFramesPerSecond passes a second when nothing else holds it
// back: without it GLUT runs its idle callback as fast as it can.
class FramePacer {
public:
    static constexpr int kFramesPerSecond = 60;

    // Reads the clock of the window system and sleeps through it.
    explicit FramePacer(WindowSystem& system) : system_(system) {}

    // Sleeps until the next frame slot, unless drawing is true and swaps wait for the display,
    // which holds the loop back by itself. A pass that starts late starts the slots over from
    // now instead of hurrying to catch up.
    void waitForNextFrame(bool drawing);

    // Set once the driver waits for the display on every buffer swap (a swap interval of 1).
    bool swapsWaitForDisplay = false;

private:
    WindowSystem& system_;
    int64_t nextSlot_ = 0;  // earliest start of the next pass; 0 before the first
};
