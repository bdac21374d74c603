#pragma once

#include "core/point3.h"
#include "physics/constraint.h"

// Keeps two points at a rest length, both carrying equal weight; takes no square root.
class DistanceConstraint final : public Constraint {
public:
    DistanceConstraint(Point3* pointA, Point3* pointB, float restLength);

    void apply() override;

    Point3* pointA;
    Point3* pointB;
    float restLengthSquared;
};
