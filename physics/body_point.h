#pragma once

#include "core/point3.h"

// One point mass of a body.
struct BodyPoint {
    Point3 position{};
    Point3 previous{};     // position at the end of the previous step
    Point3 velocity{};     // units per second
    float damping = 0.0f;  // linear damping rate per second
};
