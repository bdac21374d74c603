#include "physics/physics_frame.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "physics/touching_pairs.h"

namespace {
constexpr int kSolverPasses = 3;

// What a frame needs besides the boxes, kept from frame to frame so that, once the number of
// boxes has settled, it asks for little new memory. Its contents are good for one frame only.
struct FrameStorage {
    std::vector<std::unique_ptr<RampTable>> tables;
    std::vector<const RampTable*> tableOf;  // by box
    std::vector<Bounds> reach;              // by box: where it can make contacts
    PairFinder finder;
};

FrameStorage& frameStorage() {
    thread_local FrameStorage storage;
    return storage;
}

// The switched-on ramps, gathered once for every run of boxes that share them (in the game,
// all do); returns the bounds of them all.
Bounds gatherRamps(const BoxList& boxes, FrameStorage& storage) {
    // Last frame's tables, offered to this frame's in the same places: their dips are taken
    // over where the ramps are the same.
    std::vector<std::unique_ptr<RampTable>> previous;
    previous.swap(storage.tables);
    storage.tableOf.resize(boxes.size());
    Bounds ramps = Bounds::nothing();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (storage.tables.empty() || storage.tables.back()->ramps != boxes[i]->ramps) {
            const std::size_t k = storage.tables.size();
            const RampTable* before = k < previous.size() ? previous[k].get() : nullptr;
            storage.tables.push_back(std::make_unique<RampTable>(boxes[i]->ramps, before));
            ramps = unite(ramps, storage.tables.back()->extent);
        }
        storage.tableOf[i] = storage.tables.back().get();
    }
    return ramps;
}

// A body's constraints act on its own corners only, so four bodies can be solved side by side,
// constraint by constraint: every point still sees the same operations in the same order, and
// the processor works on four chains of divisions at once instead of one.
void solveConstraints(BoxList& boxes) {
    constexpr std::size_t kSideBySide = 4;
    std::size_t i = 0;
    for (; i + kSideBySide <= boxes.size(); i += kSideBySide) {
        ContrainedObj::ConstraintList* lists[kSideBySide];
        std::size_t most = 0;
        for (std::size_t b = 0; b < kSideBySide; ++b) {
            lists[b] = &boxes[i + b]->constraints;
            most = std::max(most, lists[b]->size());
        }
        for (std::size_t k = 0; k < most; ++k) {
            for (ContrainedObj::ConstraintList* list : lists) {
                if (k < list->size()) {
                    (*list)[k]->apply();
                }
            }
        }
    }
    for (; i < boxes.size(); ++i) {
        boxes[i]->solveConstraints();
    }
}

void solveContacts(BoxList& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // The contacts of the box after next are asked for now, so that they have arrived
        // when its turn comes.
        if (i + 2 < boxes.size()) {
            __builtin_prefetch(boxes[i + 2]->contacts.data());
        }
        boxes[i]->solveContacts();
    }
}
}  // namespace

void stepPhysics(BoxList& boxes, float dt) {
    FrameStorage& storage = frameStorage();
    // beginStep in two halves: first gravity, damping and motion move every box's corners.
    for (const auto& box : boxes) {
        box->moveCorners(dt);
    }
    // Then each box's contacts with the switched-on ramps, which depend on nothing but its own
    // corners and the ramps, within bounds worked out once per box for this and the pair step.
    const Bounds ramps = gatherRamps(boxes, storage);
    contactBoundsOfEach(boxes, ramps, storage.reach);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->findRampContacts(*storage.tableOf[i], storage.reach[i]);
    }
    // collide for the pairs whose bounds meet (others make no contact), in the order of
    // trying every pair: i ascending, then j.
    for (const std::uint64_t pair : storage.finder.find(storage.reach)) {
        const std::size_t i = pair >> 32;
        const std::size_t j = pair & 0xffffffffu;
        boxes[i]->collide(*boxes[j], storage.reach[i], storage.reach[j]);
    }
    // The solver: three passes of every box's constraints, then every box's contacts.
    for (int pass = 0; pass < kSolverPasses; ++pass) {
        solveConstraints(boxes);
        solveContacts(boxes);
    }
    // Velocities, centres and angles from where the corners ended; contacts cleared.
    for (const auto& box : boxes) {
        box->endStep(dt);
    }
}
