/*
 * Supplies the side, crossing and angle tests that find contacts and measure turn, and the edge
 * steps that the constraints use to resolve them. The side and crossing tests look at x and y
 * only, while the angle and edge steps use z as well.
 */
#include "baseline/baseline_geometry.h"

#include <cmath>

namespace baseline {
namespace {
// Compared with a cross product of unscaled segments, so it depends on their lengths as well as
// the angle between them.
constexpr float kParallelLimit = 0.001f;

bool isLeftOrOn(const Point3& a, const Point3& b, const Point3& c) {
    return cross2(a, b, c) >= 0.0f;
}
}  // namespace

// Positive when c is left of the line from a to b, negative when right, zero when on it. For
// (0,0), (1,0), (0,1) it gives 1.
float cross2(const Point3& a, const Point3& b, const Point3& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Holds for a convex quad listed counter-clockwise; points on the border count as inside.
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
    // Parallel segments, even overlapping ones, and segments of no length count as not crossing.
    if (std::fabs(d) < kParallelLimit) {
        return false;
    }
    // t and u are the fractions along the first and second segment where their lines meet. For
    // (0,0)-(2,0) and (1,-1)-(1,1), d is 4 and both are 0.5. Touching at an end counts.
    const float t = (sx * wy - sy * wx) / d;
    const float u = (rx * wy - ry * wx) / d;
    if (t < 0.0f || t > 1.0f) {
        return false;
    }
    return u >= 0.0f && u <= 1.0f;
}

float angleBetween(const Point3& a, const Point3& b) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z;
    const float lengthA = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    const float lengthB = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
    const float lengths = lengthB * lengthA;
    if (lengths == 0.0f) {
        return 0.0f;
    }
    float c = dot / lengths;
    // Rounding can carry the cosine just past 1 or -1, where acos would return NaN.
    if (c > 1.0f) {
        c = 1.0f;
    }
    if (c < -1.0f) {
        c = -1.0f;
    }
    return std::acos(c);
}

bool footOnEdgeLine(const Point3& edgeStart, const Point3& edgeEnd, const Point3& p, Point3& foot) {
    const Point3 d{edgeEnd.x - edgeStart.x, edgeEnd.y - edgeStart.y, edgeEnd.z - edgeStart.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length == 0.0f) {
        return false;
    }
    const Point3 n{d.x / length, d.y / length, d.z / length};
    // m is not limited to the edge, so the foot may lie beyond its ends.
    const float m =
        (p.x - edgeStart.x) * n.x + (p.y - edgeStart.y) * n.y + (p.z - edgeStart.z) * n.z;
    foot = Point3{edgeStart.x + n.x * m, edgeStart.y + n.y * m, edgeStart.z + n.z * m};
    return true;
}

void shiftEdge(Point3& edgeStart, Point3& edgeEnd, const Point3& shift) {
    edgeStart.x += shift.x;
    edgeStart.y += shift.y;
    edgeStart.z += shift.z;
    edgeEnd.x += shift.x;
    edgeEnd.y += shift.y;
    edgeEnd.z += shift.z;
}

void giveBackFartherEnd(Point3& edgeStart, Point3& edgeEnd, const Point3& p, const Point3& shift,
                        float share) {
    const Point3 a{edgeStart.x - p.x, edgeStart.y - p.y, edgeStart.z - p.z};
    const Point3 b{edgeEnd.x - p.x, edgeEnd.y - p.y, edgeEnd.z - p.z};
    const float a2 = a.x * a.x + a.y * a.y + a.z * a.z;
    const float b2 = b.x * b.x + b.y * b.y + b.z * b.z;
    // Callers shift the edge first, so distances are taken after that shift; a tie picks
    // edgeStart. With share 0.3 the farther end keeps 0.7 of the shift and the nearer end all of
    // it, which turns the edge.
    Point3& farther = b2 > a2 ? edgeEnd : edgeStart;
    farther.x -= shift.x * share;
    farther.y -= shift.y * share;
    farther.z -= shift.z * share;
}

}  // namespace baseline
