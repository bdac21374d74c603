#pragma once

// Runs one piece of the start-up on a thread of its own while the main thread opens the window:
// on a machine without a sound device, finding that out alone takes a good part of the start.
// The main thread must not print or touch what the work touches until wait() returns, so the
// start-up lines keep their order. An exit before then (GLUT finding no display, say) first
// waits for the work, so nothing it uses is torn down under it.
namespace StartAlongside {

// Starts the work; only one at a time.
void start(void (*work)());
// Returns once the work has finished; at once when none was started or it was waited for.
void wait();

}  // namespace StartAlongside
