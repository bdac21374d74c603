#include "physics/physics_frame.h"

#include "physics/touching_pairs.h"

namespace {
constexpr int kSolverPasses = 3;
}

void stepPhysics(BoxList& boxes, float dt) {
    for (const auto& box : boxes) {
        box->beginStep(dt);
    }
    // Pairs that cannot touch would make no contact; the rest are collided in the order of
    // trying every pair, i ascending, then j.
    for (const std::uint64_t pair : touchingPairs(boxes)) {
        boxes[pair >> 32]->collide(*boxes[pair & 0xffffffffu]);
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
