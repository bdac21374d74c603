// The frame keeps its working storage from one call to the next and solves the constraints of
// several boxes side by side. Neither may show: for every number of boxes, and for box lists
// of different sizes stepped in turn, the frame must give what the phases run one box at a
// time give, bit for bit.
#include "physics/physics_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "physics/ramp_grid.h"
#include "physics_test_support.h"

namespace {

using physics_test::placeBox;
using physics_test::spawnBox;

constexpr float kStep = 0.02f;

// Every beginStep; collide for every pair i < j; three passes of every solveConstraints then
// every solveContacts; every endStep.
void byTheBook(BoxList& boxes, float dt) {
    for (const auto& box : boxes) {
        box->beginStep(dt);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            boxes[i]->collide(*boxes[j]);
        }
    }
    for (int pass = 0; pass < 3; ++pass) {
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

// count boxes piled in a tight heap over a ramp that is on, so that they touch each other and
// the ramp.
BoxList heap(const RampList& ramps, int count) {
    BoxList boxes;
    for (int i = 0; i < count; ++i) {
        boxes.push_back(spawnBox(i % 3, &ramps));
        const float x = 10.0f + 17.0f * static_cast<float>(i % 4);
        const float y = 60.0f + 11.0f * static_cast<float>(i);
        placeBox(*boxes.back(), Point3{x, y, 0.0f}, 13.0f * static_cast<float>(i));
    }
    return boxes;
}

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

void expectSame(const BoxList& framed, const BoxList& byHand, int count, int frame) {
    for (std::size_t b = 0; b < framed.size(); ++b) {
        for (int k = 0; k < 4; ++k) {
            const BodyPoint& p = framed[b]->corners[k];
            const BodyPoint& q = byHand[b]->corners[k];
            ASSERT_TRUE(
                sameBits(p.position.x, q.position.x) && sameBits(p.position.y, q.position.y) &&
                sameBits(p.velocity.x, q.velocity.x) && sameBits(p.velocity.y, q.velocity.y))
                << count << " boxes, frame " << frame << ", box " << b << ", corner " << k;
        }
        ASSERT_TRUE(sameBits(framed[b]->angle, byHand[b]->angle));
        ASSERT_EQ(framed[b]->rampHit, byHand[b]->rampHit);
    }
}

TEST(PhysicsFrameSizesTest, EveryNumberOfBoxesSteppedInTurnGivesTheBooksResult) {
    RampList ramps = buildRampGrid();
    ramps[20]->setActive(true);
    ramps[21]->setActive(true);
    // Lists of 0 to 9 boxes (none, fewer than four, and four and more with every remainder),
    // each stepped a frame in turn, so that the kept storage sees every size after every other.
    std::vector<BoxList> framed;
    std::vector<BoxList> byHand;
    for (int count = 0; count <= 9; ++count) {
        framed.push_back(heap(ramps, count));
        byHand.push_back(heap(ramps, count));
    }
    for (int frame = 0; frame < 40; ++frame) {
        for (int count = 0; count <= 9; ++count) {
            stepPhysics(framed[count], kStep);
            byTheBook(byHand[count], kStep);
            expectSame(framed[count], byHand[count], count, frame);
        }
    }
}

}  // namespace
