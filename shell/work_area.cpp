/*
 * Finds how much of the screen a window may fill, over an X connection opened for this one
 * question. readWorkArea starts from the whole screen and narrows that to the current desktop's
 * work area when the root window's properties hold plausible values. Missing or odd properties
 * therefore still give a size; only a display that can't be opened gives nullopt.
 */
#include "shell/work_area.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct PropertyFreer {
    void operator()(unsigned char* value) const { XFree(value); }
};

// A root window property of 32-bit cardinals; empty when it is not there.
std::unique_ptr<unsigned char, PropertyFreer> readCardinals(Display* display, const char* name,
                                                            unsigned long& count) {
    count = 0;
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) {
        return nullptr;
    }
    Atom type = None;
    int format = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), atom, 0, 1024, False,
                                          XA_CARDINAL, &type, &format, &count, &after, &value);
    // Owned before the checks, so a property of the wrong type or format is freed as well.
    std::unique_ptr<unsigned char, PropertyFreer> owned(value);
    if (status != Success || type != XA_CARDINAL || format != 32) {
        count = 0;
        return nullptr;
    }
    return owned;
}

}  // namespace

std::optional<WindowSize> readWorkArea(const char* displayName) {
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(displayName));
    if (display == nullptr) {
        return std::nullopt;
    }
    const int screen = DefaultScreen(display.get());
    WindowSize area{DisplayWidth(display.get(), screen), DisplayHeight(display.get(), screen)};

    unsigned long desktops = 0;
    const auto current = readCardinals(display.get(), "_NET_CURRENT_DESKTOP", desktops);
    unsigned long desktop = 0;
    if (current != nullptr && desktops >= 1) {
        // Xlib hands 32-bit properties over as longs.
        desktop = reinterpret_cast<const unsigned long*>(current.get())[0];
    }
    unsigned long count = 0;
    const auto workArea = readCardinals(display.get(), "_NET_WORKAREA", count);
    if (workArea != nullptr && count >= 4) {
        // Eight values describe two desktops, so an index of 2 or more falls back to the first.
        // Together with the count check above, this keeps the reads below inside the array.
        if (desktop >= count / 4) {
            desktop = 0;
        }
        // x, y, width and height for each desktop in turn.
        const unsigned long* const values = reinterpret_cast<const unsigned long*>(workArea.get());
        // For desktop 1 these are values[6] and values[7]; its x and y, at 4 and 5, are not needed
        // for a size.
        const unsigned long width = values[desktop * 4 + 2];
        const unsigned long height = values[desktop * 4 + 3];
        // A work area larger than the screen, or empty, is no work area.
        if (width > 0 && height > 0 && width <= static_cast<unsigned long>(area.width) &&
            height <= static_cast<unsigned long>(area.height)) {
            area = {static_cast<int>(width), static_cast<int>(height)};
        }
    }
    return area;
}
