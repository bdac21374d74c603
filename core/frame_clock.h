#pragma once

#include <cstdint>

#include "core/frame_clock_source.h"

// Measures real time once per idle pass.
namespace FrameClock {

// Seconds since the previous tick, never more than 0.03.
extern float delta;
// The same before that limit: a game running slower scales this and then applies the limit.
extern float uncappedDelta;
// Whole seconds of game time since the program started: time spent paused does not count.
extern int32_t seconds;

void tick();

// While paused, ticks measure no time: delta is 0 and seconds stands still. After resume()
// seconds goes on from the very fraction of a second it had reached, so a timer kept in whole
// seconds has as long to run as it had when the game paused.
void pause();
void resume();
bool isPaused();

namespace detail {
// Where ticks read the time; never null. Tests put their own in its place.
extern FrameClockSource* source;
// Forgets every reading, as at program start.
void reset();
}  // namespace detail

}  // namespace FrameClock
