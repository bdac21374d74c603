#pragma once

#include <sys/types.h>

// Starts one Xvfb server for this test process (once) and points DISPLAY at it, so the game's
// window shares its screen with nothing else: windows that tests running at the same time
// open on the suite's display can then never take a click or a key meant for the game.
// Returns false if the server could not be started; DISPLAY is then left as it was.
bool usePrivateDisplay();

// The process id of that server, to end it under a running game; -1 when there is none.
pid_t privateDisplayServer();
