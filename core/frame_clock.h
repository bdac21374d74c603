#pragma once

#include <cstdint>

// Measures real time once per idle pass.
namespace FrameClock {

// Seconds since the previous tick, never more than 0.03.
extern float delta;
// Whole seconds since the program started.
extern int32_t seconds;

void tick();

namespace detail {
// The clock's sources, replaceable so the arithmetic can be tested without waiting.
// counterFrequency returns 0 when there is no high-resolution counter.
extern int64_t (*counterFrequency)();
extern int64_t (*counterNow)();
extern int (*elapsedMilliseconds)();
// Forgets every reading, as at program start.
void reset();
}  // namespace detail

}  // namespace FrameClock
