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
    const TouchingPairs touching = touchingPairs(boxes);
    for (const std::uint64_t pair : touching.pairs) {
        const std::size_t i = pair >> 32;
        const std::size_t j = pair & 0xffffffffu;
        boxes[i]->collide(*boxes[j], touching.reach[i], touching.reach[j]);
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
