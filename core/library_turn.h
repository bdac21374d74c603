#pragma once

#include <thread>

// DevIL and SDL each keep one global state and must never be used from two threads at once.
// During the start each may be lent to the start-up thread: while it is lent only that thread
// may use it, and at every other time any thread but that one may. Each entry into either
// library (initDevIL, the sound layer's calls) checks the turn, so a start put in the wrong
// order stops at once instead of corrupting the library now and then.
namespace LibraryTurn {

enum class SharedLibrary { devil, sdl };

// Lends the library to the start-up thread, which need not have started yet.
void lend(SharedLibrary library);
// The library is everyone's but the start-up thread's again.
void giveBack(SharedLibrary library);
// The thread that borrows what is lent; a default id once it has ended.
void setBorrower(std::thread::id borrower);

// Ends the process with one line on standard error unless the calling thread has the library
// now: a wrong turn is a fault in the order of the start, never something a player can cause.
void check(SharedLibrary library);

}  // namespace LibraryTurn
