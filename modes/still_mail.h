#pragma once

#include <vector>

#include "core/point3.h"
#include "physics/box.h"

// Watches the mail in play for pieces that have stopped for good: a piece whose centre has
// stayed within kRadius of one place for kSeconds of game time will not come free by itself
// (it lies in the dip between two ramps, or on a pile there), and is given up as lost.
class StillMail {
public:
    static constexpr float kRadius = 5.0f;
    static constexpr float kSeconds = 10.0f;

    // Adds dt to the still time of every piece that kept to its place, starts the count anew
    // for every piece that left it, and returns the pieces that have now been still for
    // kSeconds, in the order of boxes. Pieces no longer in boxes are forgotten.
    std::vector<const Box*> update(const BoxList& boxes, float dt);

    // Forgets a piece about to be deleted, so a new one at its address starts afresh.
    void forget(const Box* box);

    // Forgets every piece.
    void clear() {
        watched_.clear();
        spare_.clear();
    }

private:
    struct Watched {
        const Box* box;
        Point3 place;    // where the piece was when it last started to keep still
        float stillFor;  // game seconds since then
    };
    std::vector<Watched> watched_;  // in the order of boxes
    std::vector<Watched> spare_;    // last frame's storage, reused
};
