#pragma once

#include "shell/window_system.h"

// F11 and Alt+Enter: the window fills the screen, and goes back to the size and place it had.
class FullScreen {
public:
    explicit FullScreen(WindowSystem& system) : system_(system) {}

    bool isOn() const { return on_; }
    // Fills the screen from a window, or gives the window back its size and place from before.
    void toggle();

private:
    WindowSystem& system_;
    bool on_ = false;
    WindowPlace windowPlace_;  // where the window was before it filled the screen
};
