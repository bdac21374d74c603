#include "physics/physics_frame.h"

#include <memory>
#include <vector>

#include "physics/touching_pairs.h"

namespace {
constexpr int kSolverPasses = 3;

// What the pair step needs besides the boxes, kept from frame to frame so that, once the
// number of boxes has settled, it asks for no new memory.
struct PairStorage {
    std::vector<Bounds> reach;
    PairFinder finder;
};

PairStorage& pairStorage() {
    thread_local PairStorage storage;
    return storage;
}
}  // namespace

void stepPhysics(BoxList& boxes, float dt) {
    // Every beginStep, in two halves: the motion of all boxes, then the ramp contacts of each,
    // which depend on nothing but its own corners and the ramps.
    for (const auto& box : boxes) {
        box->moveCorners(dt);
    }
    // The ramps are gathered once for every run of boxes that share them (in the game, all do).
    std::vector<std::unique_ptr<RampTable>> tables;
    std::vector<const RampTable*> tableOf(boxes.size());
    Bounds ramps = Bounds::nothing();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (tables.empty() || tables.back()->ramps != boxes[i]->ramps) {
            tables.push_back(std::make_unique<RampTable>(boxes[i]->ramps));
            ramps = unite(ramps, tables.back()->extent);
        }
        tableOf[i] = tables.back().get();
    }
    PairStorage& storage = pairStorage();
    std::vector<Bounds>& reach = storage.reach;
    contactBoundsOfEach(boxes, ramps, reach);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->findRampContacts(*tableOf[i], reach[i]);
    }

    // Pairs that cannot touch would make no contact; the rest are collided in the order of
    // trying every pair, i ascending, then j.
    for (const std::uint64_t pair : storage.finder.find(reach)) {
        const std::size_t i = pair >> 32;
        const std::size_t j = pair & 0xffffffffu;
        boxes[i]->collide(*boxes[j], reach[i], reach[j]);
    }
    for (int pass = 0; pass < kSolverPasses; ++pass) {
        for (const auto& box : boxes) {
            box->solveConstraints();
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // The contacts of the box after next are asked for now, so that they have arrived
            // when its turn comes.
            if (i + 2 < boxes.size()) {
                __builtin_prefetch(boxes[i + 2]->contacts.data());
            }
            boxes[i]->solveContacts();
        }
    }
    for (const auto& box : boxes) {
        box->endStep(dt);
    }
}
