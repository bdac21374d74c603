#include "physics/ramp_grid.h"

#include <cstddef>

RampList buildRampGrid() {
    RampList ramps;
    ramps.reserve(static_cast<std::size_t>(kRampGridRows) * kRampGridColumns);
    for (int row = 0; row < kRampGridRows; ++row) {
        for (int column = 0; column < kRampGridColumns; ++column) {
            const float x = kRampGridLeft + kRampGridPitch * static_cast<float>(column);
            const float y = kRampGridTop - kRampGridPitch * static_cast<float>(row);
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
