#pragma once

// Runs the start-up's own work on a thread of its own, in two parts one after the other, while
// the main thread opens the window: on a machine without a sound device, finding that out alone
// takes a good part of the start. The main thread must not print or touch what a part touches
// until it has waited for that part, so the start-up lines keep their order. An exit before
// then (GLUT finding no display, say) first waits for the work, so nothing it uses is torn down
// under it.
namespace StartAlongside {

// Starts the work; only one at a time.
void start(void (*first)(), void (*then)());
// Returns once the first part has finished; at once when none was started or it was waited for.
void waitForFirst();
// Returns once both parts have finished; at once when none was started or it was waited for.
void wait();

// The first part has DevIL and the second SDL (LibraryTurn) from start() until the main thread
// has waited for that part; the main thread has them at every other time.

}  // namespace StartAlongside
