/*
 * Pushes through stored pointers on each call, so the points must outlive the constraint.
 */
#include "physics/push_line_constraint.h"

PushLineConstraint::PushLineConstraint(Point3* edgeStart, Point3* edgeEnd, const Point3* anchor)
    : edgeStart(edgeStart), edgeEnd(edgeEnd), anchor(anchor) {}

void PushLineConstraint::apply() {
    push(*edgeStart, *edgeEnd, *anchor);
}
