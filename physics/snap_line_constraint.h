#pragma once

#include "core/point3.h"
#include "physics/constraint.h"

class Line;

// Puts a body corner on a ramp's line; its motion along the ramp is kept, so it slides.
class SnapLineConstraint final : public Constraint {
public:
    SnapLineConstraint(const Line* line, Point3* point);

    void apply() override;

    Point3* point;
    const Line* line;
};
