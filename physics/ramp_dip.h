#pragma once

#include "physics/line.h"

// Whether two ramps make a dip that holds mail: they cross, and each has its middle above
// (to the left of) the other, so that most of each lies above the other. Neighbouring ramps of
// a row that fall, then rise, meet so; a peak, or a ramp over the one below it, does not.
bool formsDip(const Line& a, const Line& b);
