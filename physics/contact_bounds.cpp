#include "physics/contact_bounds.h"

#include <limits>

#include "physics/geometry.h"

namespace {
// Far wider than the rounding of the inside test of a well-formed body, which stays below a
// thousandth of a unit anywhere on the field.
constexpr float kMargin = 1.0f;
// Sides shorter than this, or corners whose sine is smaller, make a body ill-formed.
constexpr float kShortestSideSquared = 1.0f;
constexpr float kSmallestSineSquared = 0.01f;

bool wellFormed(const BodyPoint (&corners)[4]) {
    for (int k = 0; k < 4; ++k) {
        const Point3& a = corners[k].position;
        const Point3& b = corners[(k + 1) % 4].position;
        const Point3& c = corners[(k + 2) % 4].position;
        const float abx = b.x - a.x;
        const float aby = b.y - a.y;
        const float bcx = c.x - b.x;
        const float bcy = c.y - b.y;
        const float ab2 = abx * abx + aby * aby;
        const float bc2 = bcx * bcx + bcy * bcy;
        const float turn = cross2(a, b, c);  // |ab| |bc| sin(turn), positive to the left
        // Written so that NaN fails every test.
        if (!(ab2 >= kShortestSideSquared) || !(turn > 0.0f) ||
            !(turn * turn >= kSmallestSineSquared * ab2 * bc2)) {
            return false;
        }
    }
    return true;
}
}  // namespace

Bounds contactBounds(const BodyPoint (&corners)[4]) {
    if (!wellFormed(corners)) {
        constexpr float kInf = std::numeric_limits<float>::infinity();
        return Bounds{-kInf, -kInf, kInf, kInf};
    }
    Bounds b{corners[0].position.x, corners[0].position.y, corners[0].position.x,
             corners[0].position.y};
    for (int k = 1; k < 4; ++k) {
        const Point3& p = corners[k].position;
        b.minX = p.x < b.minX ? p.x : b.minX;
        b.minY = p.y < b.minY ? p.y : b.minY;
        b.maxX = p.x > b.maxX ? p.x : b.maxX;
        b.maxY = p.y > b.maxY ? p.y : b.maxY;
    }
    return Bounds{b.minX - kMargin, b.minY - kMargin, b.maxX + kMargin, b.maxY + kMargin};
}
