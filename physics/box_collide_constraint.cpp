/*
 * Stores pointers to three points owned elsewhere; apply() moves them through meet().
 */
#include "physics/box_collide_constraint.h"

BoxCollideConstraint::BoxCollideConstraint(Point3* edgeStart, Point3* edgeEnd, Point3* corner)
    : edgeStart(edgeStart), edgeEnd(edgeEnd), corner(corner) {}

void BoxCollideConstraint::apply() {
    meet(*edgeStart, *edgeEnd, *corner);
}
