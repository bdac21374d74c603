#include "physics/geometry.h"

#include <cmath>

namespace {
// Below this |D| two segments count as parallel.
constexpr float kParallelLimit = 0.001f;
}  // namespace

float cross2(const Point3& a, const Point3& b, const Point3& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool isLeftOrOn(const Point3& a, const Point3& b, const Point3& c) {
    return cross2(a, b, c) >= 0.0f;
}

bool pointInQuad(const Point3& q0, const Point3& q1, const Point3& q2, const Point3& q3,
                 const Point3& p) {
    return isLeftOrOn(q0, q1, p) && isLeftOrOn(q1, q2, p) && isLeftOrOn(q2, q3, p) &&
           isLeftOrOn(q3, q0, p);
}

bool segmentsIntersect(const Point3& p0, const Point3& p1, const Point3& q0, const Point3& q1) {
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
    const float t = (sx * wy - sy * wx) / d;
    const float u = (rx * wy - ry * wx) / d;
    if (t < 0.0f || t > 1.0f) {
        return false;
    }
    return u >= 0.0f && u <= 1.0f;
}

float angleBetween(const Point3& a, const Point3& b) {
    const float product = dot(a, b);
    const float lengthA = std::sqrt(lengthSquared(a));
    const float lengthB = std::sqrt(lengthSquared(b));
    const float lengths = lengthB * lengthA;
    if (lengths == 0.0f) {
        // A vector without length has no direction; report no turn rather than NaN.
        return 0.0f;
    }
    float c = product / lengths;
    // Rounding can push the cosine just past either end for (anti)parallel vectors.
    if (c > 1.0f) {
        c = 1.0f;
    }
    if (c < -1.0f) {
        c = -1.0f;
    }
    return std::acos(c);
}

float pointLineDistance(const Point3& p, const Point3& a, const Point3& b) {
    const Point3 u = b - a;
    const Point3 v = a - p;
    const float lengthU = std::sqrt(lengthSquared(u));
    if (lengthU == 0.0f) {
        return std::sqrt(lengthSquared(v));
    }
    const Point3 w{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    return std::sqrt(lengthSquared(w)) / lengthU;
}
