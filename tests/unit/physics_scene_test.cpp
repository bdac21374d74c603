/*
 * Steps whole scenes through stepPhysics and checks the boxes' path after each frame, not just
 * where they end. Two scenes, a free fall and a slide down one ramp, run at three frame times on a
 * fixture that builds a new ramp grid for each test. A third piles up boxes twice over one grid
 * and compares the two histories byte for byte. Boxes are given the address of the ramp list when
 * they are spawned, so the list has to outlive them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "physics/physics_frame.h"
#include "physics/ramp_grid.h"
#include "physics_test_support.h"
#include "support/gl_test_context.h"

namespace {

using physics_test::spawnBox;

// The falls are followed until the centre of the watched box is below this height.
constexpr float kBottomLine = -250.0f;
// Ends the loop if a box gets stuck, so that the test fails and does not hang. At the shortest
// step, 0.01, it allows 20 units of simulated time.
constexpr int kMaxFrames = 2000;

class PhysicsSceneTest : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        ensureGLContext();
        ramps = buildRampGrid();
    }

    // Declared before boxes so that it is destroyed after them.
    RampList ramps;
    BoxList boxes;
};

TEST_P(PhysicsSceneTest, BoxFallsStraightDownItsColumnWithNoRampOn) {
    const float dt = GetParam();
    for (int column = 0; column < 3; ++column) {
        boxes.push_back(spawnBox(column, &ramps));
        // Far apart horizontally, so they never meet.
    }
    // The first frame must already bring each centre below 300; after that each frame is held
    // against the one before.
    float lastY[3] = {300.0f, 300.0f, 300.0f};
    int frame = 0;
    // Only the first column ends the loop; the other two are checked for just as many frames.
    for (; frame < kMaxFrames && boxes[0]->position.y >= kBottomLine; ++frame) {
        stepPhysics(boxes, dt);
        for (int column = 0; column < 3; ++column) {
            const Box& box = *boxes[column];
            // Columns 0, 1 and 2 stand at x = -200, 0 and 200.
            ASSERT_NEAR(box.position.x, 200.0f * static_cast<float>(column) - 200.0f, 1e-3f)
                << "frame " << frame;
            // Near 0 the arc cosine turns float rounding into a few hundredths of a degree.
            ASSERT_NEAR(box.angle, 0.0f, 0.1f) << "frame " << frame;
            ASSERT_LT(box.position.y, lastY[column]) << "frame " << frame;
            ASSERT_FALSE(box.touchingRamp);
            lastY[column] = box.position.y;
        }
    }
    EXPECT_LT(boxes[0]->position.y, kBottomLine) << "still falling after " << frame << " frames";
}

TEST_P(PhysicsSceneTest, BoxLandsOnRampTurnsSlidesDownAndLeavesItsLowerEnd) {
    const float dt = GetParam();
    // The box comes down at x = -200, 26 to the right of the upper end, where the 45-degree ramp
    // is at height 189 - 26 = 163.
    Line& ramp = *ramps[1];  // top row, second cell: falls from (-226, 189) to (-149, 112)
    ramp.setActive(true);
    ASSERT_TRUE(ramp.descending);
    boxes.push_back(spawnBox(0, &ramps));
    const Box& box = *boxes[0];

    // The phases only move forward. A box that touches the ramp again after leaving it fails the
    // test.
    enum class Phase { Falling, OnRamp, Left };
    Phase phase = Phase::Falling;
    int hits = 0;
    float minAngle = 0.0f;
    Point3 last = box.position;
    int frame = 0;
    for (; frame < kMaxFrames && box.position.y >= kBottomLine; ++frame) {
        stepPhysics(boxes, dt);
        // rampHit must be set in one frame only, the landing, while touchingRamp stays set for as
        // long as the box slides.
        hits += box.rampHit ? 1 : 0;
        switch (phase) {
            case Phase::Falling:
                if (box.touchingRamp) {
                    phase = Phase::OnRamp;
                    ASSERT_TRUE(box.rampHit);
                    // It meets the ramp from above, inside the ramp's span.
                    ASSERT_GT(box.position.y, 150.0f);
                    ASSERT_GT(box.position.x, -226.0f);
                } else {
                    // Compared exactly, with no tolerance: nothing may nudge or turn the box
                    // before it lands.
                    ASSERT_EQ(box.position.x, -200.0f) << "frame " << frame;
                    ASSERT_EQ(box.angle, 0.0f) << "frame " << frame;
                }
                break;
            case Phase::OnRamp:
                if (!box.touchingRamp) {
                    phase = Phase::Left;
                    // Off the lower end, not through the ramp.
                    EXPECT_GT(box.position.x, -149.0f) << "frame " << frame;
                    EXPECT_LT(box.position.y, 112.0f) << "frame " << frame;
                } else {
                    // Sliding down to the right, turning clockwise with the slope.
                    ASSERT_GT(box.position.x, last.x) << "frame " << frame;
                    // The first frame checked here is the one after the landing, so last already
                    // holds a position on the ramp.
                    ASSERT_LT(box.position.y, last.y) << "frame " << frame;
                    ASSERT_LT(box.angle, 0.0f) << "frame " << frame;
                    minAngle = std::min(minAngle, box.angle);
                }
                break;
            case Phase::Left:
                ASSERT_FALSE(box.touchingRamp) << "frame " << frame;
                break;
        }
        last = box.position;
    }
    // A box that missed the ramp would still be in Falling, and one that stuck to it in OnRamp.
    EXPECT_EQ(phase, Phase::Left);
    EXPECT_EQ(hits, 1);
    EXPECT_LT(minAngle, -30.0f);  // turned well towards the 45-degree slope
    EXPECT_LT(box.position.y, kBottomLine) << "never fell out after " << frame << " frames";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, PhysicsSceneTest, ::testing::Values(0.01f, 0.02f, 0.03f));

// Every corner of every box, in order, as raw floats.
std::vector<float> snapshot(const BoxList& boxes) {
    std::vector<float> values;
    for (const auto& box : boxes) {
        for (const BodyPoint& corner : box->corners) {
            values.insert(values.end(), {corner.position.x, corner.position.y, corner.position.z,
                                         corner.velocity.x, corner.velocity.y});
        }
        values.push_back(box->angle);
    }
    return values;
}

// Builds its own boxes on each call and steps them by a schedule that depends on the frame number
// alone, so two calls differ only if the physics does.
std::vector<float> runPile(const RampList& ramps) {
    BoxList boxes;
    std::vector<float> trace;
    for (int frame = 0; frame < 1500; ++frame) {
        // A box joins at frames 0, 60, 120 and so on to 660, which makes twelve, with the columns
        // taken in turn.
        if (frame % 60 == 0 && boxes.size() < 12) {
            boxes.push_back(spawnBox(frame / 60 % 3, &ramps));
        }
        // Every seventh frame takes no time; the others run from 0.0125 to 0.0225. Frame 8, for
        // example, gives 0.0125 + 3 * 0.0025 = 0.02.
        stepPhysics(boxes, frame % 7 == 0 ? 0.0f : 0.0125f + 0.0025f * (frame % 5));
        const std::vector<float> now = snapshot(boxes);
        trace.insert(trace.end(), now.begin(), now.end());
    }
    return trace;
}

TEST(PhysicsDeterminismTest, SameSceneGivesBitIdenticalPositions) {
    ensureGLContext();
    RampList ramps = buildRampGrid();
    for (std::size_t i = 0; i < ramps.size(); i += 3) {
        ramps[i]->setActive(true);
    }
    const std::vector<float> first = runPile(ramps);
    // Runs after the first in the same process, so anything the first left behind that affects the
    // physics would show here.
    const std::vector<float> second = runPile(ramps);
    // The comparison below reads first.size() floats from both, so the sizes have to agree first.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than ==, which takes 0.0 and -0.0 as equal.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
