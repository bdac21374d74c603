#include "physics/box_collide_constraint.h"

#include <cmath>

namespace {
// Only a corner within 2 units of the edge's line (half of it squared: 1) is acted on.
constexpr float kReachSquared = 1.0f;
// The end farther from the corner gives back this share of its move.
constexpr float kGiveBack = 0.1f;
}  // namespace

BoxCollideConstraint::BoxCollideConstraint(Point3* edgeStart, Point3* edgeEnd, Point3* corner)
    : edgeStart(edgeStart), edgeEnd(edgeEnd), corner(corner) {}

void BoxCollideConstraint::apply() {
    const Point3 d{edgeEnd->x - edgeStart->x, edgeEnd->y - edgeStart->y, edgeEnd->z - edgeStart->z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length == 0.0f) {
        // An edge without length (a body squashed against the bounds) has no line.
        return;
    }
    const Point3 n{d.x / length, d.y / length, d.z / length};
    const float m = (corner->x - edgeStart->x) * n.x + (corner->y - edgeStart->y) * n.y +
                    (corner->z - edgeStart->z) * n.z;
    const Point3 foot{edgeStart->x + n.x * m, edgeStart->y + n.y * m, edgeStart->z + n.z * m};
    const Point3 h{(corner->x - foot.x) * 0.5f, (corner->y - foot.y) * 0.5f,
                   (corner->z - foot.z) * 0.5f};
    if (h.x * h.x + h.y * h.y + h.z * h.z > kReachSquared) {
        return;
    }
    edgeStart->x += h.x;
    edgeStart->y += h.y;
    edgeStart->z += h.z;
    edgeEnd->x += h.x;
    edgeEnd->y += h.y;
    edgeEnd->z += h.z;
    corner->x -= h.x;
    corner->y -= h.y;
    corner->z -= h.z;

    const Point3 a{edgeStart->x - corner->x, edgeStart->y - corner->y, edgeStart->z - corner->z};
    const Point3 b{edgeEnd->x - corner->x, edgeEnd->y - corner->y, edgeEnd->z - corner->z};
    const float a2 = a.x * a.x + a.y * a.y + a.z * a.z;
    const float b2 = b.x * b.x + b.y * b.y + b.z * b.z;
    Point3* farther = b2 > a2 ? edgeEnd : edgeStart;
    farther->x -= h.x * kGiveBack;
    farther->y -= h.y * kGiveBack;
    farther->z -= h.z * kGiveBack;
}
