#pragma once

#include "core/point3.h"
#include "physics/constraint.h"
#include "physics/edge_contact.h"

// Brings a corner of one body and an edge of another together, each moving halfway.
class BoxCollideConstraint final : public Constraint {
public:
    BoxCollideConstraint(Point3* edgeStart, Point3* edgeEnd, Point3* corner);

    void apply() override;

    // What apply does, on the points themselves; contacts kept by value use it too. Inline:
    // it runs for every contact between boxes, three times a frame, and mostly returns at once.
    static void meet(Point3& edgeStart, Point3& edgeEnd, Point3& corner);

    Point3* edgeStart;
    Point3* edgeEnd;
    Point3* corner;
};

inline void BoxCollideConstraint::meet(Point3& edgeStart, Point3& edgeEnd, Point3& corner) {
    // Only a corner within 2 units of the edge's line (half of it squared: 1) is acted on.
    constexpr float kReachSquared = 1.0f;
    // The end farther from the corner gives back this share of its move.
    constexpr float kGiveBack = 0.1f;
    // Deep overlaps, common in a crowd, are left alone: only a corner within 2 units acts.
    if (clearlyOutOfReach(edgeStart, edgeEnd, corner, 2.0f)) {
        return;
    }
    Point3 foot;
    if (!footOnEdgeLine(edgeStart, edgeEnd, corner, foot)) {
        return;  // an edge without length (a body squashed against the bounds) has no line
    }
    // Edge and corner meet halfway.
    const Point3 h = (corner - foot) * 0.5f;
    if (lengthSquared(h) > kReachSquared) {
        return;
    }
    shiftEdge(edgeStart, edgeEnd, h);
    corner -= h;
    giveBackFartherEnd(edgeStart, edgeEnd, corner, h, kGiveBack);
}
