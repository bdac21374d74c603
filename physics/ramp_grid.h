#pragma once

#include <cstddef>

#include "physics/line.h"

// The one description of the ramp grid: building the ramps, drawing them and picking them by
// the pointer all work from these numbers.
constexpr int kRampGridRows = 5;
constexpr int kRampGridColumns = 8;
// Distance between neighbouring cells, across and up.
constexpr float kRampGridPitch = 75.0f;
// Each ramp is the diagonal of a square a little larger than its cell, so neighbours meet.
constexpr float kRampSpan = 77.0f;
// Lower-left corner of the square of the top-left ramp (row 0, column 0); rows count downwards.
constexpr float kRampGridLeft = -301.0f;
constexpr float kRampGridTop = 112.0f;

// The playing field's 40 ramps, all switched off: 5 rows of 8, index row * 8 + column,
// alternating in a checkerboard between rising and falling.
RampList buildRampGrid();

// The ramp a cursor on ramps[from] moves to in the direction (dx, dy) (one of the four, y up):
// the nearest whose middle lies that way, within 45 degrees of it; from itself when none does
// (at the grid's edge). Ties go to the one straighter that way, then to the lower index.
std::size_t nextRampToward(const RampList& ramps, std::size_t from, int dx, int dy);
