#pragma once

#include <cmath>

#include "core/point3.h"

// Plane tests use x and y only; the vector routines use all three components. The plane
// tests are inline: the pair step runs them tens of thousands of times a frame.

// Positive when c lies to the left of the directed line a->b, negative to the right.
inline float cross2(const Point3& a, const Point3& b, const Point3& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// c lies to the left of a->b or on its line. A NaN cross product answers false.
inline bool isLeftOrOn(const Point3& a, const Point3& b, const Point3& c) {
    return cross2(a, b, c) >= 0.0f;
}

// p inside or on the boundary of the convex quad q0..q3 given counter-clockwise. All four
// sides are tested, without a branch between them: which one a point fails is hard to foresee.
inline bool pointInQuad(const Point3& q0, const Point3& q1, const Point3& q2, const Point3& q3,
                        const Point3& p) {
    const bool first = isLeftOrOn(q0, q1, p);
    const bool second = isLeftOrOn(q1, q2, p);
    const bool third = isLeftOrOn(q2, q3, p);
    const bool fourth = isLeftOrOn(q3, q0, p);
    return first & second & third & fourth;
}

namespace geometry_detail {
// Below this |D| two segments count as parallel.
constexpr float kParallelLimit = 0.001f;

// Whether num / d, rounded to float, lies in [0, 1], found without dividing: the float quotient
// is below 0 exactly when num / d < -2^-150 (halfway to the smallest float below 0 rounds to
// -0), and above 1 exactly when num / d > 1 + 2^-24 (halfway to the next float rounds to 1;
// for a float num, no quotient falls between 1 and that). Both bounds times d are exact in
// double, as are num and d, so the comparisons are exact. Both are made, joined without a
// branch: which of them fails is hard to foresee, and a wrong guess costs more than a test.
// For finite num and finite d >= kParallelLimit.
inline bool quotientWithinUnit(float num, float d) {
    const double n = num;
    return (n >= static_cast<double>(d) * -0x1p-150) &
           (n <= static_cast<double>(d) * (1.0 + 0x1p-24));
}
}  // namespace geometry_detail

// The closed segments p0-p1 and q0-q1 meet; nearly parallel segments never do. The answer is
// the one that dividing out t and u in float and testing 0 <= t <= 1, then 0 <= u <= 1, gives.
inline bool segmentsIntersect(const Point3& p0, const Point3& p1, const Point3& q0,
                              const Point3& q1) {
    using namespace geometry_detail;
    const float rx = p1.x - p0.x;
    const float ry = p1.y - p0.y;
    const float sx = q1.x - q0.x;
    const float sy = q1.y - q0.y;
    const float wx = p0.x - q0.x;
    const float wy = p0.y - q0.y;
    const float d = rx * sy - ry * sx;
    if (std::fabs(d) < kParallelLimit) {
        return false;
    }
    const float tNum = sx * wy - sy * wx;
    const float uNum = rx * wy - ry * wx;
    // One test for all three: a sum of finite values that overflows merely takes the slow way.
    if (!std::isfinite(d + tNum + uNum)) {
        // Rare enough to divide; a t that is not a number passes its test, a u fails.
        const float t = tNum / d;
        const float u = uNum / d;
        if (t < 0.0f || t > 1.0f) {
            return false;
        }
        return u >= 0.0f && u <= 1.0f;
    }
    // Both signs changed where d < 0, which leaves the quotients as they are (exactly).
    const float sign = std::copysign(1.0f, d);
    const bool tWithin = quotientWithinUnit(tNum * sign, d * sign);
    const bool uWithin = quotientWithinUnit(uNum * sign, d * sign);
    return tWithin & uWithin;
}

// Unsigned angle between two vectors in radians, 0 to pi; 0 when either has no length.
float angleBetween(const Point3& a, const Point3& b);

// Distance from p to the infinite line through a and b; the distance to a when a equals b.
float pointLineDistance(const Point3& p, const Point3& a, const Point3& b);
