#pragma once

#include <cstdint>

// Where the frame clock reads the time. The system's is the real one; a test puts another in
// its place to script the readings instead of waiting for them.
class FrameClockSource {
public:
    FrameClockSource() = default;
    FrameClockSource(const FrameClockSource&) = delete;
    FrameClockSource& operator=(const FrameClockSource&) = delete;
    virtual ~FrameClockSource() = default;

    // Counts per second of the high-resolution counter; 0 when there is no such counter.
    virtual int64_t counterFrequency() = 0;
    virtual int64_t counterNow() = 0;
    // Milliseconds since GLUT was initialised.
    virtual int elapsedMilliseconds() = 0;
};

// The machine's high-resolution counter and GLUT's clock; it lives for the whole run.
FrameClockSource& systemClockSource();
