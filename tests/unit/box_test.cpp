/*
 * Pins down a body made of four corner points: how it spawns, how ending a step turns corner
 * movement into velocity, centre and angle, and what it owns. Most tests spawn a box, move its
 * corners directly, and then call endStep alone, so no gravity or solver blurs the expected
 * numbers; the free-fall and finiteness tests run the whole physics step instead. Corners are the
 * real state: constraints point at their positions, and centre and angle follow from them. Boxes
 * take their textures from the cache, so the fixture makes a GL context before anything is
 * spawned.
 */
#include "physics/box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "physics/distance_constraint.h"
#include "physics/physics_frame.h"
#include "physics_test_support.h"
#include "render/texture_cache.h"
#include "support/gl_test_context.h"
#include "support/value_printers.h"

namespace {

using physics_test::operator<<;

using physics_test::isFinite;
using physics_test::placeBox;
using physics_test::placeCorners;
using physics_test::spawnBox;

class BoxTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGLContext(); }

    // Boxes keep the address of this list, so it lives in the fixture, which outlasts the boxes
    // local to a test body.
    RampList noRamps;
};

class BoxColumnTest : public BoxTest, public ::testing::WithParamInterface<int> {};

TEST_P(BoxColumnTest, SpawnsLevelInItsColumn) {
    const int column = GetParam();
    // Columns 0, 1 and 2 give x = -200, 0 and 200.
    const float x = 200.0f * static_cast<float>(column) - 200.0f;
    auto box = spawnBox(column, &noRamps);

    // Exact comparison works because these coordinates are multiples of one half, which a float
    // holds without rounding.
    EXPECT_EQ(box->position, (Point3{x, 300.0f, 0.0f}));
    EXPECT_EQ(box->scale.x, 50.0f);
    EXPECT_EQ(box->scale.y, 25.0f);
    EXPECT_EQ(box->ramps, &noRamps);

    // Counter-clockwise from the top-right corner, at rest.
    const Point3 want[4] = {
        {x + 25, 312.5f, 0}, {x - 25, 312.5f, 0}, {x - 25, 287.5f, 0}, {x + 25, 287.5f, 0}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("corner " + std::to_string(k));
        EXPECT_EQ(box->corners[k].position, want[k]);
        // Velocity comes from position minus previous, so a fresh corner needs both equal or its
        // first step would show a jump.
        EXPECT_EQ(box->corners[k].previous.x, want[k].x);
        EXPECT_EQ(box->corners[k].previous.y, want[k].y);
        EXPECT_EQ(box->corners[k].velocity.x, 0.0f);
        EXPECT_EQ(box->corners[k].velocity.y, 0.0f);
        EXPECT_EQ(box->corners[k].damping, 0.5f);
    }
    EXPECT_EQ(box->restOffset, (Point3{25.0f, 12.5f, 0.0f}));
    EXPECT_TRUE(box->contacts.empty());
    EXPECT_FALSE(box->touchingRamp);
    EXPECT_FALSE(box->rampHit);

    // Four sides, then the two diagonals of sqrt(3125).
    struct Want {
        int a, b;
        float restSquared;
    };
    const Want shape[6] = {{0, 1, 2500.0f}, {1, 2, 625.0f},  {2, 3, 2500.0f},
                           {3, 0, 625.0f},  {0, 2, 3125.0f}, {1, 3, 3125.0f}};
    ASSERT_EQ(box->constraints.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("constraint " + std::to_string(i));
        const auto* distance = dynamic_cast<const DistanceConstraint*>(box->constraints[i].get());
        ASSERT_NE(distance, nullptr);
        // The constraint must hold the addresses of this box's own corners, not copies, so that it
        // sees and corrects the live positions.
        EXPECT_EQ(distance->pointA, &box->corners[shape[i].a].position);
        EXPECT_EQ(distance->pointB, &box->corners[shape[i].b].position);
        // Rest lengths are kept squared: 50 * 50 = 2500 for the long sides, 25 * 25 = 625 for the
        // short ones, and their sum 3125 for the diagonals.
        EXPECT_NEAR(distance->restLengthSquared, shape[i].restSquared, 1e-2f);
    }

    // An untouched body reports no turn after its first step.
    box->endStep(0.03f);
    EXPECT_EQ(box->angle, 0.0f);
    EXPECT_EQ(box->position.x, x);
    EXPECT_EQ(box->position.y, 300.0f);
}

INSTANTIATE_TEST_SUITE_P(Columns, BoxColumnTest, ::testing::Values(0, 1, 2));

// Replays the random sequence to fix the order of the constructor's draws. Swapping them, or
// drawing anything earlier, would change which column and letter a given seed yields.
TEST_F(BoxTest, DrawsColumnThenKindAndShowsKindsLetter) {
    const char* const letters[3] = {"./img/letter1.jpg", "./img/letter2.jpg", "./img/letter3.jpg"};
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::srand(seed);
        const int column = std::rand() % 3;
        const int kind = std::rand() % 3;
        // Seeding again rewinds the generator, so the constructor sees the same two numbers that
        // were just taken.
        std::srand(seed);
        const Box box(physics_test::kSpawn, physics_test::kMailSize, &noRamps);
        EXPECT_EQ(box.position.x, 200.0f * static_cast<float>(column) - 200.0f);
        EXPECT_EQ(box.kind, kind);
        // Compares pointers, so the cache has to hand back the same texture for a path it has
        // already loaded.
        EXPECT_EQ(box.texture, TextureCache::acquire(letters[kind]));
    }
}

TEST_F(BoxTest, FreeFallStepFromRest) {
    BoxList boxes;
    boxes.push_back(spawnBox(1, &noRamps));
    stepPhysics(boxes, 0.03f);
    const Box& box = *boxes[0];
    const float startY[4] = {312.5f, 312.5f, 287.5f, 287.5f};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("corner " + std::to_string(k));
        // v.y = -490 * 0.03 * 0.985 = -14.4795, so each corner drops 0.434385.
        EXPECT_NEAR(box.corners[k].position.y, startY[k] - 0.434385f, 1e-4f);
        // The tolerance is wider than for the position because velocity is a displacement divided
        // by 0.03: near 312.5 neighbouring floats lie about 0.00003 apart, which becomes about
        // 0.001 after the division.
        EXPECT_NEAR(box.corners[k].velocity.y, -14.4795f, 2e-3f);
        EXPECT_EQ(box.corners[k].velocity.x, 0.0f);
        EXPECT_EQ(box.corners[k].previous.y, box.corners[k].position.y);
    }
    EXPECT_NEAR(box.position.y, 300.0f - 0.434385f, 1e-4f);
    EXPECT_EQ(box.position.x, 0.0f);
    EXPECT_NEAR(box.angle, 0.0f, 1e-3f);
    EXPECT_TRUE(box.contacts.empty());
    EXPECT_FALSE(box.touchingRamp);
    EXPECT_FALSE(box.rampHit);
}

// One corner's state before and after endStep: pushedTo is where the step left it, previous is
// where it began. The field spans -300 to 300 in x and -350 to 350 in y.
struct ClampCase {
    const char* name;
    int corner;
    Point3 pushedTo;
    Point3 previous;
    Point3 wantPosition;
    Point3 wantVelocity;
};

class BoxClampTest : public BoxTest, public ::testing::WithParamInterface<ClampCase> {};

// Clamping has to come before the velocity is worked out. In RightFromInside the corner goes from
// 299.7 to 305 and is held at 300, so its velocity is 0.3 / 0.03 = 10; taken from the unclamped
// position it would be about 177.
TEST_P(BoxClampTest, HoldsCornersInsideFieldAndDropsVelocityAcross) {
    const ClampCase& c = GetParam();
    auto box = spawnBox(1, &noRamps);
    box->corners[c.corner].position = c.pushedTo;
    box->corners[c.corner].previous = c.previous;
    box->endStep(0.03f);
    const BodyPoint& corner = box->corners[c.corner];
    EXPECT_EQ(corner.position.x, c.wantPosition.x);
    EXPECT_EQ(corner.position.y, c.wantPosition.y);
    EXPECT_NEAR(corner.velocity.x, c.wantVelocity.x, 1e-2f);
    EXPECT_NEAR(corner.velocity.y, c.wantVelocity.y, 1e-2f);
    // Previous must take the clamped position, or the next step would count the removed overshoot
    // as movement.
    EXPECT_EQ(corner.previous.x, c.wantPosition.x);
    EXPECT_EQ(corner.previous.y, c.wantPosition.y);
}

// The name generator turns each case's name into part of the test name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxClampTest,
    ::testing::Values(
        ClampCase{"RightAtBound", 0, {305, 10, 0}, {300, 10, 0}, {300, 10, 0}, {0, 0, 0}},
        ClampCase{"RightFromInside", 3, {305, 10, 0}, {299.7f, 10, 0}, {300, 10, 0}, {10, 0, 0}},
        ClampCase{"Left", 1, {-310, 0, 0}, {-300, 0, 0}, {-300, 0, 0}, {0, 0, 0}},
        ClampCase{"Bottom", 2, {0, -351, 0}, {0, -350, 0}, {0, -350, 0}, {0, 0, 0}},
        ClampCase{"Top", 0, {0, 360, 0}, {0, 349.4f, 0}, {0, 350, 0}, {0, 20, 0}},
        ClampCase{"OnBoundsStays", 0, {300, -350, 0}, {300, -350, 0}, {300, -350, 0}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return info.param.name; });

class BoxAngleTest : public BoxTest, public ::testing::WithParamInterface<float> {};

// The turn is signed, so -135 must not come back as 225. The chosen centre keeps every corner
// inside the field at any angle, so clamping cannot distort the shape. The tolerance grows with
// the angle, from 0.002 at 0 degrees to about 0.18 at 179.
TEST_P(BoxAngleTest, ReportsSignedTurnSinceSpawn) {
    const float degrees = GetParam();
    auto box = spawnBox(1, &noRamps);
    placeBox(*box, Point3{40, -20, 0}, degrees);
    box->endStep(0.03f);
    // The drawn angle uses 180 / 3.14159, a hair more than a degree per 1/57.2958 radian.
    EXPECT_NEAR(box->angle, degrees, 1e-3f * std::fabs(degrees) + 2e-3f);
    EXPECT_NEAR(box->position.x, 40.0f, 1e-4f);
    EXPECT_NEAR(box->position.y, -20.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Turns, BoxAngleTest,
                         ::testing::Values(10.0f, -10.0f, 45.0f, -45.0f, 90.0f, -135.0f, 179.0f,
                                           0.0f));

// With no elapsed time there is no displacement per second to compute, so the old velocity stays.
// The corners move by (2, -1), which does not match (3, -7), so a recomputed velocity would show.
TEST_F(BoxTest, ZeroFrameTimeKeepsPreviousVelocities) {
    auto box = spawnBox(1, &noRamps);
    for (BodyPoint& corner : box->corners) {
        corner.velocity = Point3{3.0f, -7.0f, 0.0f};
        corner.position.x += 2.0f;
        corner.position.y -= 1.0f;
    }
    box->endStep(0.0f);
    for (const BodyPoint& corner : box->corners) {
        EXPECT_EQ(corner.velocity, (Point3{3.0f, -7.0f, 0.0f}));
        // Previous still catches up, so this movement is not counted again in the next frame that
        // has time in it.
        EXPECT_EQ(corner.previous.x, corner.position.x);
        EXPECT_EQ(corner.previous.y, corner.position.y);
    }
    // Centre and angle still follow the corners.
    EXPECT_EQ(box->position.x, 2.0f);
    EXPECT_EQ(box->position.y, 299.0f);
    EXPECT_EQ(box->angle, 0.0f);
}

TEST_F(BoxTest, ZeroFrameTimeFramesStayFinite) {
    BoxList boxes;
    boxes.push_back(spawnBox(0, &noRamps));
    boxes.push_back(spawnBox(0, &noRamps));
    // Turned and placed 10 right and 20 below the first box, this one overlaps it, so contact
    // handling also runs in the zero-time frames.
    placeBox(*boxes[1], Point3{-190, 280, 0}, 30.0f);
    const float frames[] = {0.03f, 0.0f, 0.0f, 0.01f, 0.0f, 0.03f};
    for (const float dt : frames) {
        stepPhysics(boxes, dt);
        for (const auto& box : boxes) {
            EXPECT_TRUE(isFinite(box->position));
            EXPECT_TRUE(std::isfinite(box->angle));
            for (const BodyPoint& corner : box->corners) {
                EXPECT_TRUE(isFinite(corner.position));
                EXPECT_TRUE(isFinite(corner.velocity));
            }
        }
    }
}

TEST_F(BoxTest, BodySquashedIntoOnePointStaysFinite) {
    // Far outside the field every corner is clamped to the same point: edges and the
    // centre-to-corner vector lose their length.
    BoxList boxes;
    boxes.push_back(spawnBox(2, &noRamps));
    boxes.push_back(spawnBox(2, &noRamps));
    // Both boxes end up clamped to the corner at (300, 350), so they coincide with each other as
    // well as collapsing.
    placeBox(*boxes[0], Point3{1000, 1000, 0});
    placeBox(*boxes[1], Point3{1000, 1000, 0}, 20.0f);
    for (int frame = 0; frame < 50; ++frame) {
        // Every third frame, starting with the first, has zero time, mixing division by time with
        // division by length.
        stepPhysics(boxes, frame % 3 == 0 ? 0.0f : 0.03f);
        for (const auto& box : boxes) {
            ASSERT_TRUE(isFinite(box->position)) << "frame " << frame;
            ASSERT_TRUE(std::isfinite(box->angle)) << "frame " << frame;
            for (const BodyPoint& corner : box->corners) {
                ASSERT_TRUE(isFinite(corner.position)) << "frame " << frame;
                ASSERT_TRUE(isFinite(corner.velocity)) << "frame " << frame;
            }
        }
    }
}

// Logs its own deletion through the Constraint base.
class Probe final : public Constraint {
public:
    // The log is borrowed and written to in the destructor, so it must outlive the probe.
    Probe(std::vector<int>* log, int id) : log(log), id(id) {}
    ~Probe() override { log->push_back(id); }
    void apply() override {}

private:
    std::vector<int>* log;
    int id;
};

TEST_F(BoxTest, EndStepEmptiesContactsKeepingTheirStorageAndShape) {
    auto box = spawnBox(1, &noRamps);
    Point3* c[4];
    for (int k = 0; k < 4; ++k) {
        c[k] = &box->corners[k].position;
    }
    box->contacts.push_back(Contact::boxCollide(c[0], c[1], c[2]));
    box->contacts.push_back(Contact::boxCollide(c[1], c[2], c[3]));
    // Capacity and data pointer are both noted, since a reallocation to an equal size would leave
    // the capacity unchanged.
    const std::size_t capacity = box->contacts.capacity();
    const Contact* storage = box->contacts.data();
    box->endStep(0.03f);
    EXPECT_TRUE(box->contacts.empty());
    // The next frame's contacts go where these were, without allocating.
    EXPECT_EQ(box->contacts.capacity(), capacity);
    EXPECT_EQ(box->contacts.data(), storage);
    EXPECT_EQ(box->constraints.size(), 6u);
}

// Scoring deletes a box mid-game, with the frame's contacts possibly still held: every
// constraint it owns goes with it, each once.
TEST_F(BoxTest, DeletingABoxFreesEachOfItsConstraintsOnce) {
    // Declared outside the block so that it is still alive when the box's destructor runs the
    // probes'.
    std::vector<int> deleted;
    {
        auto box = spawnBox(1, &noRamps);
        box->constraints.push_back(std::make_unique<Probe>(&deleted, 1));
        box->constraints.push_back(std::make_unique<Probe>(&deleted, 2));
        // The null argument is never used: nothing steps this box, so the contact is merely held
        // while the box is destroyed.
        box->contacts.push_back(Contact::snapLine(nullptr, &box->corners[0].position));
        // Growing the constraint vector must move ownership without deleting a probe.
        EXPECT_TRUE(deleted.empty());
    }
    // Order is left open, but the match is exact: a second deletion would log an id twice and
    // fail.
    EXPECT_THAT(deleted, ::testing::UnorderedElementsAre(1, 2));
}

TEST_F(BoxTest, ContainsPointAndEdgeCrossing) {
    ensureGLContext();
    auto box = spawnBox(1, &noRamps);
    placeCorners(*box, {{25, 12.5f, 0}, {-25, 12.5f, 0}, {-25, -12.5f, 0}, {25, -12.5f, 0}});
    EXPECT_TRUE(box->containsPoint(Point3{0, 0, 0}));
    // A point exactly on a corner counts as inside.
    EXPECT_TRUE(box->containsPoint(Point3{25, 12.5f, 0}));
    EXPECT_FALSE(box->containsPoint(Point3{26, 0, 0}));

    // A ramp through the right side only.
    const Line ramp(Point3{20, -5, 0}, Point3{40, 5, 0});
    EXPECT_FALSE(box->edgeCrossesLine(0, ramp));
    EXPECT_FALSE(box->edgeCrossesLine(1, ramp));
    EXPECT_FALSE(box->edgeCrossesLine(2, ramp));
    // Edge k runs from corner k to the next, wrapping round, so edge 3 is the right side at x =
    // 25. The ramp starts inside the box and meets that side at y = -2.5, between -12.5 and 12.5,
    // then ends outside, so it crosses no other edge.
    EXPECT_TRUE(box->edgeCrossesLine(3, ramp));
}

}  // namespace
