#pragma once

#include <memory>
#include <vector>

#include "physics/constraint.h"
#include "physics/contact.h"

// A body made of points: owns the constraints that keep it in shape and the contacts made
// during one frame, and declares the two phases of a frame.
class ContrainedObj {
public:
    using ConstraintList = std::vector<std::unique_ptr<Constraint>>;
    // Cleared at the end of each frame, keeping its storage for the next.
    using ContactList = std::vector<Contact>;

    ContrainedObj() = default;
    ContrainedObj(const ContrainedObj&) = delete;
    ContrainedObj& operator=(const ContrainedObj&) = delete;
    virtual ~ContrainedObj() = default;

    virtual void beginStep(float dt);
    virtual void endStep(float dt);

    // Apply every constraint (every contact) once, first to last.
    void solveConstraints();
    void solveContacts();

    ConstraintList constraints;
    ContactList contacts;  // made during the current frame; empty between frames
};
