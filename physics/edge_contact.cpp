#include "physics/edge_contact.h"

#include <cmath>

bool footOnEdgeLine(const Point3& edgeStart, const Point3& edgeEnd, const Point3& p, Point3& foot) {
    const Point3 d{edgeEnd.x - edgeStart.x, edgeEnd.y - edgeStart.y, edgeEnd.z - edgeStart.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length == 0.0f) {
        return false;
    }
    const Point3 n{d.x / length, d.y / length, d.z / length};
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
    Point3& farther = b2 > a2 ? edgeEnd : edgeStart;
    farther.x -= shift.x * share;
    farther.y -= shift.y * share;
    farther.z -= shift.z * share;
}
