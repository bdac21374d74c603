#pragma once

#include <memory>
#include <vector>

#include "physics/constraint.h"

// A body made of points: owns the constraints that keep it in shape and the contact
// constraints made during one frame, and declares the two phases of a frame.
class ContrainedObj {
public:
    using ConstraintList = std::vector<std::unique_ptr<Constraint>>;

    ContrainedObj() = default;
    ContrainedObj(const ContrainedObj&) = delete;
    ContrainedObj& operator=(const ContrainedObj&) = delete;
    virtual ~ContrainedObj() = default;

    virtual void beginStep(float dt);
    virtual void endStep(float dt);

    // Apply every constraint once, first to last.
    void solveConstraints();
    void solveContacts();

    ConstraintList constraints;
    ConstraintList contacts;  // made during the current frame; empty between frames
};
