#pragma once

#include <memory>
#include <vector>

#include "physics/constraint.h"
#include "physics/contact.h"

// A body of point masses. Contacts live apart from the shape constraints because they are
// made afresh every frame and thrown away at its end.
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

    // One pass, first to last: each sees the moves of those before it, so the order is part of
    // the result.
    void solveConstraints();
    void solveContacts();

    ConstraintList constraints;
    ContactList contacts;  // made during the current frame; empty between frames
};
