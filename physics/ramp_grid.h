#pragma once

#include "physics/line.h"

// The grid's shape, shared with the code that picks a ramp by its cell.
constexpr int kRampGridRows = 5;
constexpr int kRampGridColumns = 8;
constexpr int kRampGridPitch = 75;

// The playing field's 40 ramps, all switched off: 5 rows of 8, index row * 8 + column,
// alternating in a checkerboard between rising and falling.
RampList buildRampGrid();
