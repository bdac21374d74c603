/*
 * Puts GLUT and the clock behind WindowSystem, the interface through which FramePacer and
 * FullScreen reach them.
 */
#pragma once

#include "shell/window_system.h"

// GLUT's window and the standard library's steady clock.
class GlutWindowSystem final : public WindowSystem {
public:
    void exitProcess(int code) override;
    int modifiers() override;
    void postRedisplay() override;
    WindowPlace currentPlace() override;
    void fillScreen() override;
    void restorePlace(const WindowPlace& place) override;
    int64_t nowNanoseconds() override;
    // Takes a point in time on nowNanoseconds' clock, not a duration.
    void sleepUntil(int64_t nanoseconds) override;
};
