/*
 * Works out how an edge is carried onto a point: find the foot, shift both ends, then let the
 * farther end return a share.
 */
#include "physics/edge_contact.h"

#include <cmath>

bool footOnEdgeLine(const Point3& edgeStart, const Point3& edgeEnd, const Point3& p, Point3& foot) {
    const Point3 d = edgeEnd - edgeStart;
    const float length = std::sqrt(lengthSquared(d));
    if (length == 0.0f) {
        return false;
    }
    const Point3 n = d / length;
    // The dot product is not clamped to the edge, so foot can lie beyond either end.
    foot = edgeStart + n * dot(p - edgeStart, n);
    return true;
}

void shiftEdge(Point3& edgeStart, Point3& edgeEnd, const Point3& shift) {
    edgeStart += shift;
    edgeEnd += shift;
}

void giveBackFartherEnd(Point3& edgeStart, Point3& edgeEnd, const Point3& p, const Point3& shift,
                        float share) {
    const float a2 = lengthSquared(edgeStart - p);
    const float b2 = lengthSquared(edgeEnd - p);
    Point3& farther = b2 > a2 ? edgeEnd : edgeStart;
    farther -= shift * share;
}
