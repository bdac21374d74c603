#include "physics/distance_constraint.h"

DistanceConstraint::DistanceConstraint(Point3* pointA, Point3* pointB, float restLength)
    : pointA(pointA), pointB(pointB), restLengthSquared(restLength * restLength) {}

void DistanceConstraint::apply() {
    const Point3 d{pointB->x - pointA->x, pointB->y - pointA->y, pointB->z - pointA->z};
    const float lengthSquared = d.x * d.x + d.y * d.y + d.z * d.z;
    const float denominator = lengthSquared + restLengthSquared;
    if (denominator == 0.0f) {
        // Two coincident points with no rest length: already satisfied.
        return;
    }
    const float g = restLengthSquared / denominator - 0.5f;
    const Point3 delta{d.x * g, d.y * g, d.z * g};
    pointA->x -= delta.x;
    pointA->y -= delta.y;
    pointA->z -= delta.z;
    pointB->x += delta.x;
    pointB->y += delta.y;
    pointB->z += delta.z;
}
