#include "physics/push_line_constraint.h"

#include "physics/edge_contact.h"

namespace {
// Only an anchor this close (squared) to the edge's line is acted on.
constexpr float kReachSquared = 1.0f;
// The end farther from the anchor gives back this share of its move, turning the body.
constexpr float kGiveBack = 0.3f;
}  // namespace

PushLineConstraint::PushLineConstraint(Point3* edgeStart, Point3* edgeEnd, const Point3* anchor)
    : edgeStart(edgeStart), edgeEnd(edgeEnd), anchor(anchor) {}

void PushLineConstraint::apply() {
    push(*edgeStart, *edgeEnd, *anchor);
}

void PushLineConstraint::push(Point3& edgeStart, Point3& edgeEnd, const Point3& anchor) {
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
