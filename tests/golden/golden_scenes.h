#pragma once

#include "golden/golden_trace.h"

namespace golden {

// What the scenes exercised, so that they cannot quietly stop covering it.
struct Coverage {
    unsigned columnsSpawned = 0;  // bit c: a box spawned in column c
    unsigned kindsSpawned = 0;    // bit k: a box of kind k spawned
    int zeroTimeFrames = 0;
    int longestTimeFrames = 0;  // frames of 0.03 s, the clock's limit
    int rampSwitches = 0;
    int framesTouchingRamp = 0;  // frames in which some box touched a ramp
    int rampHits = 0;
    int framesWithOverlap = 0;  // frames after which a corner of one box lay inside another
    int removals = 0;
    int mostBoxes = 0;
};

// Runs every scene from its seed through stepPhysics and records each frame. Seeds rand(),
// which the Box constructor draws from.
Trace runScenes(Coverage* coverage = nullptr);

}  // namespace golden
