#pragma once

#include "physics/body_point.h"

// An axis-aligned rectangle, edges included.
struct Bounds {
    float minX;
    float minY;
    float maxX;
    float maxY;

    bool overlaps(const Bounds& other) const {
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }
};

// Where a body with these corners can make a contact: the corners' bounds, grown by a margin.
// Every contact needs a corner of the body inside the other thing's bounds, or a point of the
// other thing inside the body. For a body that is convex with clear corners and sides, the
// inside test cannot reach past its bounds by anything near the margin, however it rounds.
// A body squashed flat, turned inside out or not finite has no such guarantee: it reaches
// everywhere, and is tested against everything.
Bounds contactBounds(const BodyPoint (&corners)[4]);
