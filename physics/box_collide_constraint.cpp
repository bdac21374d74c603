#include "physics/box_collide_constraint.h"

#include "physics/edge_contact.h"

namespace {
// Only a corner within 2 units of the edge's line (half of it squared: 1) is acted on.
constexpr float kReachSquared = 1.0f;
// The end farther from the corner gives back this share of its move.
constexpr float kGiveBack = 0.1f;
}  // namespace

BoxCollideConstraint::BoxCollideConstraint(Point3* edgeStart, Point3* edgeEnd, Point3* corner)
    : edgeStart(edgeStart), edgeEnd(edgeEnd), corner(corner) {}

void BoxCollideConstraint::apply() {
    meet(*edgeStart, *edgeEnd, *corner);
}

void BoxCollideConstraint::meet(Point3& edgeStart, Point3& edgeEnd, Point3& corner) {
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
