#pragma once

#include <vector>

#include "physics/contact_bounds.h"
#include "physics/line.h"

// The switched-on ramps of a ramp list, in order, each with its bounding box: what every box
// reads when it looks for ramp contacts, gathered once per frame instead of once per box.
// Valid while the ramps are neither switched nor moved.
struct RampTable {
    struct Entry {
        Bounds bounds;  // the ramp's Sprite position -/+ half its scale
        const Line* ramp;
    };

    explicit RampTable(const RampList* ramps);

    const RampList* ramps;
    std::vector<Entry> on;
    Bounds extent = Bounds::nothing();  // of all the switched-on ramps
};
