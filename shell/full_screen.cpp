/*
 * Switches between window and full screen, remembering the window's place in between.
 */
#include "shell/full_screen.h"

void FullScreen::toggle() {
    if (on_) {
        system_.restorePlace(windowPlace_);
    } else {
        // Read before filling: afterwards the window's own place would be lost.
        windowPlace_ = system_.currentPlace();
        system_.fillScreen();
    }
    on_ = !on_;
}
