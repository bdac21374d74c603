#pragma once

#include "core/point3.h"
#include "physics/constraint.h"

// Moves a body edge so that it runs through a ramp end poking into the body; the ramp stays.
class PushLineConstraint final : public Constraint {
public:
    PushLineConstraint(Point3* edgeStart, Point3* edgeEnd, const Point3* anchor);

    void apply() override;

    // What apply does, on the points themselves; contacts kept by value use it too.
    static void push(Point3& edgeStart, Point3& edgeEnd, const Point3& anchor);

    Point3* edgeStart;
    Point3* edgeEnd;
    const Point3* anchor;
};
