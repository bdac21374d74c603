#pragma once

#include <cstdint>

// Keeps the game loop to at most kFramesPerSecond passes a second when nothing else holds it
// back: without it GLUT runs its idle callback as fast as it can.
namespace FramePacer {

constexpr int kFramesPerSecond = 60;

// Set once the driver waits for the display on every buffer swap (a swap interval of 1).
extern bool swapsWaitForDisplay;

// Sleeps until the next frame slot, unless drawing is true and swaps wait for the display,
// which holds the loop back by itself. A pass that starts late starts the slots over from now
// instead of hurrying to catch up.
void waitForNextFrame(bool drawing);

namespace detail {
// The clock and the sleep, replaceable so the pacing can be tested without waiting.
extern int64_t (*nowNanoseconds)();
extern void (*sleepUntil)(int64_t nanoseconds);
// Forgets the slots, as at program start.
void reset();
}  // namespace detail

}  // namespace FramePacer
