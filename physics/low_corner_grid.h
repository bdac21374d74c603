#pragma once

#include <cstdint>
#include <vector>

#include "physics/contact_bounds.h"

// A box's contact bounds with its index in the frame's list.
struct IndexedBounds {
    Bounds bounds;
    std::uint32_t box;
};

// Bounds listed once each, in the cell of their low corner; within a cell by ascending index.
// Listed bounds that overlap given bounds b have their low corner no farther left of b than
// the widest listed width, and no farther below it than the tallest listed height, so only
// the cells of that area need a look: cell numbers grow with the coordinate, so nothing in
// that area is missed. The storage is kept from one fill to the next.
//
// Listed bounds must be finite and within a million units of the origin: there a float rounds
// by an eighth of a unit at most, and the search keeps a unit to spare for it.
class LowCornerGrid {
public:
    // Lists the bounds, given in ascending index, in cells about cell units wide.
    void fill(const std::vector<IndexedBounds>& listed, float cell);

    // Writes the index of every listed box j > i whose bounds overlap b from out on, in no
    // particular order, and returns the end of what it wrote; out must have room for every
    // listed box. Calls after each fill must come in ascending i.
    std::uint32_t* partnersOf(std::uint32_t i, const Bounds& b, std::uint32_t* out);

    static constexpr float kFarthest = 1e6f;

private:
    int cellOfCorner(const Bounds& b) const;

    float widest_ = 0.0f;
    float tallest_ = 0.0f;
    int columns_ = 0;
    int rows_ = 0;
    float originX_ = 0.0f;
    float originY_ = 0.0f;
    float perUnitX_ = 0.0f;
    float perUnitY_ = 0.0f;
    std::vector<std::uint32_t> start_;  // per cell, and one past the last
    std::vector<IndexedBounds> entries_;
    std::vector<std::uint32_t> next_;
    std::vector<std::uint32_t> firstAfter_;  // per cell: the first entry not yet passed
};
