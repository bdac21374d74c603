/*
 * Lays out the ramps row by row from the top, leaving each one off as Line constructs it.
 */
#include "physics/ramp_grid.h"

#include <cstddef>

namespace {
constexpr float kLeft = -301.0f;
constexpr float kTop = 112.0f;
constexpr float kPitch = static_cast<float>(kRampGridPitch);
// A ramp spans a little more than its cell, so neighbouring ramps meet.
constexpr float kSpan = 77.0f;
}  // namespace

RampList buildRampGrid() {
    RampList ramps;
    ramps.reserve(static_cast<std::size_t>(kRampGridRows) * kRampGridColumns);
    for (int row = 0; row < kRampGridRows; ++row) {
        for (int column = 0; column < kRampGridColumns; ++column) {
            const float x = kLeft + kPitch * static_cast<float>(column);
            // Rows go downwards: y runs from 112 in row 0 to -188 in row 4.
            const float y = kTop - kPitch * static_cast<float>(row);
            // Even cells rise from lower left to upper right. Odd cells start at the upper left,
            // so Line sees the end below the start and marks them descending.
            if ((row + column) % 2 == 0) {
                ramps.push_back(
                    std::make_unique<Line>(Point3{x, y, 0.0f}, Point3{x + kSpan, y + kSpan, 0.0f}));
            } else {
                ramps.push_back(
                    std::make_unique<Line>(Point3{x, y + kSpan, 0.0f}, Point3{x + kSpan, y, 0.0f}));
            }
        }
    }
    return ramps;
}
