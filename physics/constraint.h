#pragma once

// Works on positions, not forces: each apply() nudges its points toward the condition, the
// repeated passes of a frame settle them, and endStep turns the moves into velocities.
// The raw pointers are safe because a body frees its constraints before its corners, and the
// boxes go before the ramps they point into.
class Constraint {
public:
    Constraint() = default;
    Constraint(const Constraint&) = delete;
    Constraint& operator=(const Constraint&) = delete;
    virtual ~Constraint() = default;

    virtual void apply() = 0;
};
