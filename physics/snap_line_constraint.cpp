/*
 * Hands the pointed-to corner to the line's projection; both must outlive the constraint.
 */
#include "physics/snap_line_constraint.h"

#include "physics/line.h"

SnapLineConstraint::SnapLineConstraint(const Line* line, Point3* point)
    : point(point), line(line) {}

void SnapLineConstraint::apply() {
    line->projectPoint(*point);
}
