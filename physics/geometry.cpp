#include "physics/geometry.h"

#include <cmath>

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
