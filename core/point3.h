#pragma once

// Positions, offsets, sizes and directions in logical units. z is always 0 in this game.
struct Point3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
