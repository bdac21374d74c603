#pragma once

#include <cstdint>
#include <vector>

#include "physics/box.h"

// The pairs of boxes that can make a contact this frame: those whose contact bounds meet.
// Each pair is i << 32 | j with i < j, and the pairs are in the order the frame collides them,
// i ascending, then j, so that contacts are made in the same order as by trying every pair.
std::vector<std::uint64_t> touchingPairs(const BoxList& boxes);
