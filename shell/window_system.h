#pragma once

#include <cstdint>

// Where the window is on the screen, its frame included.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Everything the shell asks of the window system and of the clock. GlutWindowSystem is the
// real one; a test puts another in its place to see what is asked, without a window, without
// ending the process and without waiting.
class WindowSystem {
public:
    WindowSystem() = default;
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;
    virtual ~WindowSystem() = default;

    // Ends the process with this exit code.
    virtual void exitProcess(int code) = 0;
    // The modifier keys held during the current input event, as GLUT's GLUT_ACTIVE_* bits.
    virtual int modifiers() = 0;
    // Asks for one call of the display callback.
    virtual void postRedisplay() = 0;

    virtual WindowPlace currentPlace() = 0;
    virtual void fillScreen() = 0;
    // Back to a window at this size and place.
    virtual void restorePlace(const WindowPlace& place) = 0;

    // A monotonic clock in nanoseconds, and a sleep until one of its readings.
    virtual int64_t nowNanoseconds() = 0;
    virtual void sleepUntil(int64_t nanoseconds) = 0;
};
