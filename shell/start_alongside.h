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

// DevIL and SDL each keep one global state and must never be used from two threads at once.
// The first part has DevIL and the second SDL from start() until the main thread has waited
// for that part; the main thread has them at every other time.
enum class SharedLibrary { devil, sdl };
// Ends the process with one line on standard error unless the calling thread has the library
// now: a wrong turn is a fault in the order of the start, never something a player can cause.
void checkTurn(SharedLibrary library);

}  // namespace StartAlongside
