#include "physics/push_line_constraint.h"

#include <cmath>

namespace {
// Only an anchor this close (squared) to the edge's line is acted on.
constexpr float kReachSquared = 1.0f;
// The end farther from the anchor gives back this share of its move, turning the body.
constexpr float kGiveBack = 0.3f;
}  // namespace

PushLineConstraint::PushLineConstraint(Point3* edgeStart, Point3* edgeEnd, const Point3* anchor)
    : edgeStart(edgeStart), edgeEnd(edgeEnd), anchor(anchor) {}

void PushLineConstraint::apply() {
    const Point3 d{edgeEnd->x - edgeStart->x, edgeEnd->y - edgeStart->y, edgeEnd->z - edgeStart->z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length == 0.0f) {
        // An edge without length has no line to push.
        return;
    }
    const Point3 n{d.x / length, d.y / length, d.z / length};
    const float m = (anchor->x - edgeStart->x) * n.x + (anchor->y - edgeStart->y) * n.y +
                    (anchor->z - edgeStart->z) * n.z;
    const Point3 foot{edgeStart->x + n.x * m, edgeStart->y + n.y * m, edgeStart->z + n.z * m};
    const Point3 e{anchor->x - foot.x, anchor->y - foot.y, anchor->z - foot.z};
    if (e.x * e.x + e.y * e.y + e.z * e.z > kReachSquared) {
        return;
    }
    edgeStart->x += e.x;
    edgeStart->y += e.y;
    edgeStart->z += e.z;
    edgeEnd->x += e.x;
    edgeEnd->y += e.y;
    edgeEnd->z += e.z;

    const Point3 a{edgeStart->x - anchor->x, edgeStart->y - anchor->y, edgeStart->z - anchor->z};
    const Point3 b{edgeEnd->x - anchor->x, edgeEnd->y - anchor->y, edgeEnd->z - anchor->z};
    const float a2 = a.x * a.x + a.y * a.y + a.z * a.z;
    const float b2 = b.x * b.x + b.y * b.y + b.z * b.z;
    Point3* farther = b2 > a2 ? edgeEnd : edgeStart;
    farther->x -= e.x * kGiveBack;
    farther->y -= e.y * kGiveBack;
    farther->z -= e.z * kGiveBack;
}
