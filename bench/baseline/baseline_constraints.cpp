/*
 * Corrects points in place, one rule at a time, and leaves it to repeated solver passes to settle
 * rules that pull against each other. Distance and snap rules work on points directly, while the
 * two edge rules find the nearest point on the edge's line, shift the edge and then turn it
 * slightly.
 */
#include "baseline/baseline_constraints.h"

#include "baseline/baseline_geometry.h"
#include "physics/line.h"

namespace baseline {

DistanceConstraint::DistanceConstraint(Point3* pointA, Point3* pointB, float restLength)
    : pointA(pointA), pointB(pointB), restLengthSquared(restLength * restLength) {}

void DistanceConstraint::apply() {
    const Point3 d{pointB->x - pointA->x, pointB->y - pointA->y, pointB->z - pointA->z};
    const float lengthSquared = d.x * d.x + d.y * d.y + d.z * d.z;
    const float denominator = lengthSquared + restLengthSquared;
    if (denominator == 0.0f) {
        return;
    }
    // Approximates the length correction without a square root. At rest length 50 and distance 60,
    // g is about -0.09, each point moves about 5.4 inwards, and the new distance is about 49.2.
    const float g = restLengthSquared / denominator - 0.5f;
    const Point3 delta{d.x * g, d.y * g, d.z * g};
    pointA->x -= delta.x;
    pointA->y -= delta.y;
    pointA->z -= delta.z;
    pointB->x += delta.x;
    pointB->y += delta.y;
    pointB->z += delta.z;
}

void SnapLineConstraint::apply() {
    const Point3& start = line->start;
    const Point3& direction = line->direction;
    if (direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f) {
        return;
    }
    Point3& p = *point;
    // A true projection only if direction has unit length. m is not limited, so the point may land
    // beyond either end of the ramp.
    const float m = (p.x - start.x) * direction.x + (p.y - start.y) * direction.y +
                    (p.z - start.z) * direction.z;
    p.x = start.x + direction.x * m;
    p.y = start.y + direction.y * m;
    p.z = start.z + direction.z * m;
}

void PushLineConstraint::apply() {
    Point3 foot;
    if (!footOnEdgeLine(*edgeStart, *edgeEnd, *anchor, foot)) {
        return;
    }
    const Point3 e{anchor->x - foot.x, anchor->y - foot.y, anchor->z - foot.z};
    // A correction longer than 1 unit is dropped altogether, not shortened.
    if (e.x * e.x + e.y * e.y + e.z * e.z > 1.0f) {
        return;
    }
    shiftEdge(*edgeStart, *edgeEnd, e);
    giveBackFartherEnd(*edgeStart, *edgeEnd, *anchor, e, 0.3f);
}

void BoxCollideConstraint::apply() {
    Point3 foot;
    if (!footOnEdgeLine(*edgeStart, *edgeEnd, *corner, foot)) {
        return;
    }
    // Edge and corner each take half the gap, so the limit below lets gaps of up to 2 units be
    // closed.
    const Point3 h{(corner->x - foot.x) * 0.5f, (corner->y - foot.y) * 0.5f,
                   (corner->z - foot.z) * 0.5f};
    if (h.x * h.x + h.y * h.y + h.z * h.z > 1.0f) {
        return;
    }
    shiftEdge(*edgeStart, *edgeEnd, h);
    corner->x -= h.x;
    corner->y -= h.y;
    corner->z -= h.z;
    giveBackFartherEnd(*edgeStart, *edgeEnd, *corner, h, 0.1f);
}

}  // namespace baseline
