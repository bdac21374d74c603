#pragma once

#include <string>

// Mesa's software rasteriser (llvmpipe) starts a thread per core and wakes and waits for all
// of them at every flush. The game's frames are small, so two threads draw them as quickly
// while costing far less CPU than many.
inline constexpr unsigned kFewRasterThreads = 2;

// The thread count to ask for on a machine with this many cores: never more than it has.
std::string rasterThreadsFor(unsigned cores);

// Sets LP_NUM_THREADS when the environment does not set it already (the player's own value,
// even an empty one, is kept). Must run before the GL context is made and before any other
// thread starts, since it changes the environment.
void askFewRasterThreads();
