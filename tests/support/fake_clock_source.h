#pragma once

#include <cstdint>

#include "core/frame_clock.h"
#include "core/frame_clock_source.h"

// Takes the frame clock's source while it lives, with the clock started over; a test says what
// it reads. Puts the source from before back, and starts the clock over again, when done.
class StandInClockSource : public FrameClockSource {
public:
    StandInClockSource() : saved_(FrameClock::detail::source) {
        FrameClock::detail::reset();
        FrameClock::detail::source = this;
    }
    ~StandInClockSource() override {
        FrameClock::detail::source = saved_;
        FrameClock::detail::reset();
    }

private:
    FrameClockSource* const saved_;
};

// Reads the time from its fields, which the test moves.
class FakeClockSource final : public StandInClockSource {
public:
    int64_t counterFrequency() override { return frequency; }
    int64_t counterNow() override { return counter; }
    int elapsedMilliseconds() override { return milliseconds; }

    int64_t frequency = 1000000000;
    int64_t counter = 0;
    // Not 0, which would leave the clock not started.
    int milliseconds = 1;
};
