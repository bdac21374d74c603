/*
 * Asks the GLX driver to pace buffer swaps through whichever swap-control extension it lists.
 * requestSwapInterval takes the extension string from a GlxDriver, lets pickSwapControl choose one
 * extension, looks its function up by name and calls it through a pointer of that function's own
 * signature. There is no second try: when the chosen function is missing or refuses, the answer is
 * false even if another extension is listed.
 */
#include "shell/swap_interval.h"

#include <GL/glx.h>

#include <cstring>

namespace {

class CurrentGlxDriver final : public GlxDriver {
public:
    const char* extensions() override {
        Display* display = glXGetCurrentDisplay();
        return display != nullptr ? glXQueryExtensionsString(display, DefaultScreen(display))
                                  : nullptr;
    }
    Procedure lookUp(const char* name) override {
        return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
    }
};

bool hasExtension(const char* list, const char* name) {
    const std::size_t length = std::strlen(name);
    // A plain substring match is not enough: "GLX_EXT_swap_control" is also found inside
    // "GLX_EXT_swap_control_tear", where the next character is '_', so the search moves on past
    // it. at[-1] is read only when the match is not at the start of the list.
    for (const char* at = list; (at = std::strstr(at, name)) != nullptr; at += length) {
        const bool startsWord = at == list || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

}  // namespace

GlxDriver& currentGlxDriver() {
    static CurrentGlxDriver driver;
    return driver;
}

SwapControl pickSwapControl(const char* glxExtensions) {
    if (glxExtensions == nullptr) {
        return SwapControl::none;
    }
    if (hasExtension(glxExtensions, "GLX_EXT_swap_control")) {
        return SwapControl::ext;
    }
    if (hasExtension(glxExtensions, "GLX_MESA_swap_control")) {
        return SwapControl::mesa;
    }
    if (hasExtension(glxExtensions, "GLX_SGI_swap_control")) {
        return SwapControl::sgi;
    }
    return SwapControl::none;
}

bool requestSwapInterval(int interval, GlxDriver& driver) {
    switch (pickSwapControl(driver.extensions())) {
        case SwapControl::ext: {
            using SetInterval = void (*)(Display*, GLXDrawable, int);
            const auto set = reinterpret_cast<SetInterval>(driver.lookUp("glXSwapIntervalEXT"));
            Display* display = glXGetCurrentDisplay();
            const GLXDrawable drawable = glXGetCurrentDrawable();
            if (set == nullptr || display == nullptr || drawable == 0) {
                return false;
            }
            set(display, drawable, interval);
            // The EXT function returns nothing, so true here means only that the call was made.
            return true;
        }
        case SwapControl::mesa: {
            using SetInterval = int (*)(unsigned);
            const auto set = reinterpret_cast<SetInterval>(driver.lookUp("glXSwapIntervalMESA"));
            // MESA and SGI report success as 0.
            return set != nullptr && set(static_cast<unsigned>(interval)) == 0;
        }
        case SwapControl::sgi: {
            using SetInterval = int (*)(int);
            const auto set = reinterpret_cast<SetInterval>(driver.lookUp("glXSwapIntervalSGI"));
            return set != nullptr && set(interval) == 0;
        }
        case SwapControl::none:
            break;
    }
    return false;
}
