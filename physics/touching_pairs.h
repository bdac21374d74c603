#pragma once

#include <cstdint>
#include <vector>

#include "physics/box.h"
#include "physics/contact_bounds.h"

// The pairs of boxes that can make a contact this frame: those whose contact bounds meet.
struct TouchingPairs {
    std::vector<Bounds> reach;  // each box's contact bounds, by its index
    // Each pair is i << 32 | j with i < j, in the order the frame collides them, i ascending,
    // then j, so that contacts are made in the same order as by trying every pair.
    std::vector<std::uint64_t> pairs;
};

TouchingPairs touchingPairs(const BoxList& boxes);
