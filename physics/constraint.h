#pragma once

// Moves a few points directly, by position, so that a geometric condition holds better.
// Owned by the body that holds it; the points it refers to belong to bodies or ramps.
class Constraint {
public:
    Constraint() = default;
    Constraint(const Constraint&) = delete;
    Constraint& operator=(const Constraint&) = delete;
    virtual ~Constraint() = default;

    virtual void apply() = 0;
};
