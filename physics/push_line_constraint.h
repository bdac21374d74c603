#pragma once

#include "core/point3.h"
#include "physics/constraint.h"
#include "physics/edge_contact.h"

// Moves a body edge so that it runs through a ramp end poking into the body; the ramp stays.
class PushLineConstraint final : public Constraint {
public:
    PushLineConstraint(Point3* edgeStart, Point3* edgeEnd, const Point3* anchor);

    void apply() override;

    // What apply does, on the points themselves; contacts kept by value use it too. Inline:
    // it runs for every contact with a ramp end, three times a frame, and mostly returns at once.
    static void push(Point3& edgeStart, Point3& edgeEnd, const Point3& anchor);

    Point3* edgeStart;
    Point3* edgeEnd;
    const Point3* anchor;
};

inline void PushLineConstraint::push(Point3& edgeStart, Point3& edgeEnd, const Point3& anchor) {
    // Only an anchor this close (squared) to the edge's line is acted on.
    constexpr float kReachSquared = 1.0f;
    // The end farther from the anchor gives back this share of its move, turning the body.
    constexpr float kGiveBack = 0.3f;
    if (clearlyOutOfReach(edgeStart, edgeEnd, anchor, 1.0f)) {
        return;
    }
    Point3 foot;
    if (!footOnEdgeLine(edgeStart, edgeEnd, anchor, foot)) {
        return;  // an edge without length has no line to push
    }
    const Point3 e = anchor - foot;
    if (lengthSquared(e) > kReachSquared) {
        return;
    }
    shiftEdge(edgeStart, edgeEnd, e);
    giveBackFartherEnd(edgeStart, edgeEnd, anchor, e, kGiveBack);
}
