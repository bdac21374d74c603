#pragma once

// Asking the driver to wait for the display on every buffer swap, through whichever GLX
// extension it offers.
enum class SwapControl { none, ext, mesa, sgi };

// The extension to use from a GLX extension string, matched by whole names: EXT first, then
// MESA, then SGI.
SwapControl pickSwapControl(const char* glxExtensions);

// Where the GLX extension string and functions come from. The real one asks the current
// display; a test stands in for a driver to see what is called.
class GlxDriver {
public:
    using Procedure = void (*)();

    GlxDriver() = default;
    GlxDriver(const GlxDriver&) = delete;
    GlxDriver& operator=(const GlxDriver&) = delete;
    virtual ~GlxDriver() = default;

    // The extension string of the current display's screen; null without a current display.
    virtual const char* extensions() = 0;
    // The named GLX function, or null.
    virtual Procedure lookUp(const char* name) = 0;
};

// The driver of the current GLX context; it lives for the whole run.
GlxDriver& currentGlxDriver();

// Sets the swap interval of the current drawable; true when the driver took it. Needs a
// current GLX context.
bool requestSwapInterval(int interval, GlxDriver& driver = currentGlxDriver());
