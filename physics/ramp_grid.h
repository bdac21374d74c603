#pragma once

#include "physics/line.h"

// The playing field's 40 ramps, all switched off: 5 rows of 8, index row * 8 + column,
// alternating in a checkerboard between rising and falling.
RampList buildRampGrid();
