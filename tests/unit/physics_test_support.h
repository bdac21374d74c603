#pragma once

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "core/point3.h"
#include "physics/box.h"
#include "physics/line.h"

// Helpers shared by the physics tests: boxes in a chosen column, placed and turned freely.
namespace physics_test {

inline const Point3 kSpawn{0.0f, 300.0f, 0.0f};
inline const Point3 kMailSize{50.0f, 25.0f, 0.0f};

// Seeds rand() so that the next draw modulo 3 is column; returns the seed used.
inline unsigned seedForColumn(int column) {
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % 3 == column) {
            std::srand(seed);
            return seed;
        }
    }
}

// A piece of mail spawned as the live mode spawns it, in the given column.
inline std::unique_ptr<Box> spawnBox(int column, const RampList* ramps) {
    seedForColumn(column);
    return std::make_unique<Box>(kSpawn, kMailSize, ramps);
}

// Puts the corners at the given points, at rest, with the centre at their average.
inline void placeCorners(Box& box, const Point3 (&points)[4]) {
    Point3 centre{};
    for (int k = 0; k < 4; ++k) {
        box.corners[k].position = points[k];
        box.corners[k].previous = points[k];
        box.corners[k].velocity = Point3{};
        centre.x += points[k].x * 0.25f;
        centre.y += points[k].y * 0.25f;
    }
    box.position = centre;
}

// A w by h body centred at centre, turned by degrees counter-clockwise, at rest.
inline void placeBox(Box& box, const Point3& centre, float degrees = 0.0f, float w = 50.0f,
                     float h = 25.0f) {
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double local[4][2] = {{w / 2, h / 2}, {-w / 2, h / 2}, {-w / 2, -h / 2}, {w / 2, -h / 2}};
    Point3 points[4];
    for (int k = 0; k < 4; ++k) {
        points[k] = Point3{static_cast<float>(centre.x + c * local[k][0] - s * local[k][1]),
                           static_cast<float>(centre.y + s * local[k][0] + c * local[k][1]), 0.0f};
    }
    placeCorners(box, points);
    box.position = centre;
}

// Names a table case in test listings; bring it in with `using physics_test::operator<<;`.
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.name, os) {
    return os << c.name;
}

inline bool isFinite(const Point3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace physics_test
