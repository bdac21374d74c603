/*
 * Lays the ramps out as a checkerboard of diagonals and steps a cursor between them by the middles
 * of their ends, without using row or column numbers.
 */
#include "physics/ramp_grid.h"

#include <cmath>
#include <cstddef>

RampList buildRampGrid() {
    RampList ramps;
    ramps.reserve(static_cast<std::size_t>(kRampGridRows) * kRampGridColumns);
    for (int row = 0; row < kRampGridRows; ++row) {
        for (int column = 0; column < kRampGridColumns; ++column) {
            const float x = kRampGridLeft + kRampGridPitch * static_cast<float>(column);
            const float y = kRampGridTop - kRampGridPitch * static_cast<float>(row);
            // Row 0, column 0 rises from (-301, 112) to (-224, 189); column 1 falls from (-226,
            // 189) to (-149, 112), so the two cross just below their upper ends.
            if ((row + column) % 2 == 0) {
                ramps.push_back(std::make_unique<Line>(Point3{x, y, 0.0f},
                                                       Point3{x + kRampSpan, y + kRampSpan, 0.0f}));
            } else {
                ramps.push_back(std::make_unique<Line>(Point3{x, y + kRampSpan, 0.0f},
                                                       Point3{x + kRampSpan, y, 0.0f}));
            }
        }
    }
    return ramps;
}

namespace {
Point3 middleOf(const Line& ramp) {
    return {(ramp.start.x + ramp.end.x) / 2.0f, (ramp.start.y + ramp.end.y) / 2.0f, 0.0f};
}
}  // namespace

std::size_t nextRampToward(const RampList& ramps, std::size_t from, int dx, int dy) {
    // Covers an empty list too; the index comes back as it was, still out of range.
    if (from >= ramps.size()) {
        return from;
    }
    const Point3 here = middleOf(*ramps[from]);
    std::size_t best = from;
    float bestAlong = 0.0f;
    float bestAcross = 0.0f;
    for (std::size_t i = 0; i < ramps.size(); ++i) {
        const Point3 there = middleOf(*ramps[i]);
        const float ox = there.x - here.x;
        const float oy = there.y - here.y;
        const float along = ox * static_cast<float>(dx) + oy * static_cast<float>(dy);
        const float across = std::fabs(ox * static_cast<float>(dy) - oy * static_cast<float>(dx));
        // Moving right, the ramp one column right and one row down has along 75 and across 75 and
        // just qualifies, but the direct neighbour wins with 5625 against 11250.
        if (i == from || !(along > 0.0f) || across > along) {
            continue;
        }
        const float distance = along * along + across * across;
        const float bestDistance = bestAlong * bestAlong + bestAcross * bestAcross;
        // While best is still from, bestDistance is 0 and no distance could beat it, so the first
        // candidate is taken outright.
        if (best == from || distance < bestDistance ||
            (distance == bestDistance && across < bestAcross)) {
            best = i;
            bestAlong = along;
            bestAcross = across;
        }
    }
    return best;
}
