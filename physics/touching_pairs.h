#pragma once

#include <cstdint>
#include <vector>

#include "physics/box.h"
#include "physics/contact_bounds.h"

// The contact bounds (contactBounds) of every box, by index, for contacts with points that are
// corners of the boxes or lie within also (the switched-on ramps).
std::vector<Bounds> contactBoundsOfEach(const BoxList& boxes, const Bounds& also);

// The pairs of boxes that can make a contact this frame: those whose contact bounds meet.
// Each pair is i << 32 | j with i < j, in the order the frame collides them, i ascending, then
// j, so that contacts are made in the same order as by trying every pair.
std::vector<std::uint64_t> touchingPairs(const std::vector<Bounds>& reach);
