#pragma once

#include <string>

#include "golden/golden_trace.h"

namespace golden {

// "corner 2 velocity.y", "centre.x", "angle".
std::string fieldName(int field);

// Compares bit patterns, so one ulp is a difference and a NaN equals the same NaN. Names the
// first scene, frame, box and field that parted; empty when the two traces are the same.
std::string firstDifference(const Trace& recorded, const Trace& now);

}  // namespace golden
