/*
 * Turns bin kinds, grid rows and grid columns into field coordinates, and an x back into a column,
 * using the ramp grid's own constants.
 */
#include "tools/balance/grid_cells.h"

#include <algorithm>

#include "physics/ramp_grid.h"

float binMiddle(int kind) {
    return 200.0f * static_cast<float>(kind) - 200.0f;
}

float cellLeft(int column) {
    return kRampGridLeft + kRampGridPitch * static_cast<float>(column);
}

float rowBottom(int row) {
    return kRampGridTop - kRampGridPitch * static_cast<float>(row);
}

float rowTop(int row) {
    return rowBottom(row) + kRampSpan;
}

int columnAt(float x) {
    if (x < cellLeft(0) || x > cellLeft(kRampGridColumns - 1) + kRampSpan) {
        return -1;
    }
    // The cast truncates towards zero, so without the check above an x just left of the grid would
    // count as column 0.
    const int column = static_cast<int>((x - kRampGridLeft) / kRampGridPitch);
    return std::min(column, kRampGridColumns - 1);
}

std::size_t rampIndex(int row, int column) {
    return static_cast<std::size_t>(row) * kRampGridColumns + static_cast<std::size_t>(column);
}
