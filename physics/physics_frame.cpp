#include "physics/physics_frame.h"

namespace {
constexpr int kSolverPasses = 3;
}

void stepPhysics(BoxList& boxes, float dt) {
    for (const auto& box : boxes) {
        box->beginStep(dt);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            boxes[i]->collide(*boxes[j]);
        }
    }
    for (int pass = 0; pass < kSolverPasses; ++pass) {
        for (const auto& box : boxes) {
            box->solveConstraints();
        }
        for (const auto& box : boxes) {
            box->solveContacts();
        }
    }
    for (const auto& box : boxes) {
        box->endStep(dt);
    }
}
