#pragma once

#include "core/point3.h"
#include "physics/constraint.h"

// Brings a corner of one body and an edge of another together, each moving halfway.
class BoxCollideConstraint final : public Constraint {
public:
    BoxCollideConstraint(Point3* edgeStart, Point3* edgeEnd, Point3* corner);

    void apply() override;

    // What apply does, on the points themselves; contacts kept by value use it too.
    static void meet(Point3& edgeStart, Point3& edgeEnd, Point3& corner);

    Point3* edgeStart;
    Point3* edgeEnd;
    Point3* corner;
};
