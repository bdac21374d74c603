/*
 * Corrects the distance between two points with equal and opposite moves, worked out from squared
 * lengths.
 */
#include "physics/distance_constraint.h"

DistanceConstraint::DistanceConstraint(Point3* pointA, Point3* pointB, float restLength)
    : pointA(pointA), pointB(pointB), restLengthSquared(restLength * restLength) {}

void DistanceConstraint::apply() {
    const Point3 d = *pointB - *pointA;
    const float denominator = lengthSquared(d) + restLengthSquared;
    if (denominator == 0.0f) {
        // Two coincident points with no rest length: already satisfied.
        return;
    }
    // With rest length 10 and distance 12, 100/244 - 0.5 is about -0.09, so each point moves about
    // 1.08 inward.
    const float g = restLengthSquared / denominator - 0.5f;
    const Point3 delta = d * g;
    *pointA -= delta;
    *pointB += delta;
}
