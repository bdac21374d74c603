#include "shell/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <string>

#include "core/output_lines.h"

namespace {

// Xlib's own handler asks for code 1, but through exit(): the exit handlers and static
// destructors that then run still work on the dead display, and the game ended with code 0.
// _exit ends it here with nothing left to run; the records lose nothing, as they are written
// aside and renamed into place.
int endTheGame(Display* display) {
    OutputLines::warn(std::string("chutewise: lost the connection to the display ") +
                      DisplayString(display));
    _exit(1);
}

}  // namespace

void endOnLostDisplay() {
    XSetIOErrorHandler(endTheGame);
}
