/*
 * Talks to Xlib directly about the current GLX drawable: sets its class hint and icon, and centres
 * it where no window manager would place it. setWindowIdentity gathers the pictures through
 * appendIcon into one array and stores that as a single property, so a bad picture costs only its
 * own size. placeWindowOnScreen asks windowManagerRuns first, then works from the window's
 * measured geometry. Both return without a word when no display or drawable is current, so the GLX
 * context must be current before either is called.
 */
#include "shell/window_identity.h"

#include <GL/glx.h>
#include <IL/il.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/held_lines.h"
#include "render/picture_decoder.h"

namespace {

// The sizes a taskbar or a window switcher picks from; the larger ones only the packages need.
constexpr const char* kIconPaths[] = {"./icons/chutewise-48.png", "./icons/chutewise-64.png",
                                      "./icons/chutewise-128.png"};
constexpr uint32_t kMaxIconSide = 256;

// Appends one picture to the _NET_WM_ICON data: width, height, then a 0xAARRGGBB value per
// pixel from the top row down, each in a long as Xlib wants 32-bit properties. False, with
// the reason, when the picture could not be read.
bool appendIcon(const char* path, std::vector<unsigned long>& data, std::string& problem) {
    std::unique_ptr<DecodedPicture> picture = readPicture(path, kMaxIconSide, problem);
    if (picture == nullptr || !picture->ok()) {
        if (picture != nullptr && problem.empty()) {
            problem = picture->problem();
        }
        return false;
    }
    // ilCopyPixels and ilGetInteger work on the bound image, so the binding has to come first.
    picture->bind();
    const uint32_t width = picture->width();
    const uint32_t height = picture->height();
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    if (ilCopyPixels(0, 0, 0, width, height, 1, IL_RGBA, IL_UNSIGNED_BYTE, rgba.data()) == 0) {
        // Nothing has been appended yet. Were the width and height pushed before the copy, a
        // failure would leave a header without pixels and the pictures after it would be misread.
        return false;
    }
    const bool bottomUp = ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_LOWER_LEFT;
    data.push_back(width);
    data.push_back(height);
    for (uint32_t row = 0; row < height; ++row) {
        // With a height of 48 and a lower-left origin, row 0 is read from source row 47.
        const uint32_t from = bottomUp ? height - 1 - row : row;
        const unsigned char* pixel = rgba.data() + static_cast<size_t>(from) * width * 4;
        for (uint32_t x = 0; x < width; ++x, pixel += 4) {
            // Opaque red, bytes 255, 0, 0, 255, becomes 0xFFFF0000. The cast comes before the
            // shift because an alpha of 128 or more would reach the sign bit of an int and spread
            // through a 64-bit long.
            data.push_back((static_cast<unsigned long>(pixel[3]) << 24) |
                           (static_cast<unsigned long>(pixel[0]) << 16) |
                           (static_cast<unsigned long>(pixel[1]) << 8) | pixel[2]);
        }
    }
    return true;
}

void setIcon(Display* display, Window window) {
    initDevIL();
    std::vector<unsigned long> data;
    for (const char* path : kIconPaths) {
        std::string problem;
        if (!appendIcon(path, data, problem)) {
            HeldLines::say(std::string("Couldn't load icon ") + path +
                           (problem.empty() ? "" : ": " + problem));
        }
    }
    if (data.empty()) {
        return;
    }
    // The length counts longs, not bytes: a 48 by 48 picture adds 2 + 2304 of them.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
}

// A window manager that follows the desktop standards says so on the root window.
bool windowManagerRuns(Display* display) {
    // True asks only for an existing atom, so None means that no client has ever used the name on
    // this server.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    const bool found =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &value) == Success &&
        type == XA_WINDOW && count == 1;
    // Xlib may hand over a buffer even when the type or count is wrong, so freeing it does not
    // depend on found.
    if (value != nullptr) {
        XFree(value);
    }
    return found;
}

}  // namespace

void setWindowIdentity() {
    Display* const display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) {
        return;
    }
    // Xlib's hint takes non-const strings it does not change.
    std::string name = "chutewise";
    std::string windowClass = "Chutewise";
    XClassHint hint{name.data(), windowClass.data()};
    XSetClassHint(display, window, &hint);
    setIcon(display, window);
    XFlush(display);
}

void placeWindowOnScreen() {
    Display* const display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (display == nullptr || window == None || windowManagerRuns(display)) {
        return;
    }
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) == 0) {
        return;
    }
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    // XGetGeometry leaves the border out of the width and height, so it is added for both sides.
    // On a 1920 wide screen, a width of 800 with a border of 1 gives 802 and an x of 559. A window
    // larger than the screen would get a negative place; 0 keeps its top left corner visible.
    const int outerWidth = static_cast<int>(width + 2 * border);
    const int outerHeight = static_cast<int>(height + 2 * border);
    XMoveWindow(display, window, std::max(0, (screenWidth - outerWidth) / 2),
                std::max(0, (screenHeight - outerHeight) / 2));
    XFlush(display);
}
