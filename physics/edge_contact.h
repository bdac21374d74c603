#pragma once

#include <cmath>

#include "core/point3.h"

// Shared steps of the two contacts that move a body edge onto a point. Inline: they run for
// every contact, three times a frame.

// True when p lies so clearly farther than reach from the line through the edge that the
// contact would leave everything as it is: the square root and divisions that would show it
// can be skipped. The test allows 5 % for the rounding of both itself and the full
// computation, which stays below a hundredth of a unit for points this near the field. In the
// plane only (every z 0); false whenever in doubt, which leaves the full computation to decide.
inline bool clearlyOutOfReach(const Point3& edgeStart, const Point3& edgeEnd, const Point3& p,
                              float reach) {
    constexpr float kNear = 1e4f;
    if (edgeStart.z != 0.0f || edgeEnd.z != 0.0f || p.z != 0.0f ||
        !(std::fabs(edgeStart.x) < kNear && std::fabs(edgeStart.y) < kNear &&
          std::fabs(p.x) < kNear && std::fabs(p.y) < kNear)) {
        return false;
    }
    const float dx = edgeEnd.x - edgeStart.x;
    const float dy = edgeEnd.y - edgeStart.y;
    const float cross = dx * (p.y - edgeStart.y) - dy * (p.x - edgeStart.x);
    const float lengthSquared = dx * dx + dy * dy;
    const float limit = reach * 1.05f;
    return std::isfinite(lengthSquared) && cross * cross > limit * limit * lengthSquared;
}

// Foot of the perpendicular from p onto the line through the edge; false for an edge of
// length 0, which has no line.
inline bool footOnEdgeLine(const Point3& edgeStart, const Point3& edgeEnd, const Point3& p,
                           Point3& foot) {
    const Point3 d = edgeEnd - edgeStart;
    const float length = std::sqrt(lengthSquared(d));
    if (length == 0.0f) {
        return false;
    }
    const Point3 n = d / length;
    foot = edgeStart + n * dot(p - edgeStart, n);
    return true;
}

// Moves both ends of the edge by shift.
inline void shiftEdge(Point3& edgeStart, Point3& edgeEnd, const Point3& shift) {
    edgeStart += shift;
    edgeEnd += shift;
}

// The end of the edge farther from p gives back share of shift, which turns the body a
// little about the contact. Ties go to the start.
inline void giveBackFartherEnd(Point3& edgeStart, Point3& edgeEnd, const Point3& p,
                               const Point3& shift, float share) {
    const float a2 = lengthSquared(edgeStart - p);
    const float b2 = lengthSquared(edgeEnd - p);
    Point3& farther = b2 > a2 ? edgeEnd : edgeStart;
    farther -= shift * share;
}
