#include "shell/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Xlib's own handler asks for code 1, but through exit(): the exit handlers and static
// destructors that then run still work on the dead display, and the game ended with code 0.
// _exit ends it here with nothing left to run; the records lose nothing, as they are written
// aside and renamed into place.
int endTheGame(Display* display) {
    std::fflush(stdout);
    std::fprintf(stderr, "chutewise: lost the connection to the display %s\n",
                 DisplayString(display));
    std::fflush(stderr);
    _exit(1);
}

}  // namespace

void endOnLostDisplay() {
    XSetIOErrorHandler(endTheGame);
}
