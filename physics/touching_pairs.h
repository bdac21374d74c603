#pragma once

#include <cstdint>
#include <vector>

#include "physics/box.h"
#include "physics/contact_bounds.h"
#include "physics/low_corner_grid.h"

// The contact bounds (contactBounds) of every box, by index, for contacts with points that are
// corners of the boxes or lie within also (the switched-on ramps), into reach.
void contactBoundsOfEach(const BoxList& boxes, const Bounds& also, std::vector<Bounds>& reach);

// Finds the pairs of boxes that can make a contact this frame: those whose contact bounds
// meet. Its storage is kept from one frame to the next: large buffers that come and go every
// frame cost page faults.
class PairFinder {
public:
    // Each pair is i << 32 | j with i < j, in the order the frame collides them, i ascending,
    // then j, so that contacts are made in the same order as by trying every pair. Valid
    // until the next call.
    const std::vector<std::uint64_t>& find(const std::vector<Bounds>& reach);

private:
    std::vector<IndexedBounds> ordinary_;
    std::vector<IndexedBounds> wide_;
    LowCornerGrid grid_;
    std::vector<std::uint32_t> partners_;
    std::vector<std::uint64_t> chosen_;  // bit j: box j is a partner; clear between boxes
    std::vector<std::uint64_t> pairs_;
};
