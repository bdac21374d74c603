/*
 * Checks the distance, snap, push and box collision constraints, which move points through
 * pointers. The apply tests build a constraint on local points, call apply once and compare the
 * points with expected positions. Where Contact has a matching factory, it is run on a fresh copy
 * and must end with equal points. The last test compares the static meet and push functions bit
 * for bit with plain reference versions kept here, so even a change in rounding there shows up as
 * a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <type_traits>

#include "physics/box_collide_constraint.h"
#include "physics/contact.h"
#include "physics/distance_constraint.h"
#include "physics/line.h"
#include "physics/push_line_constraint.h"
#include "physics/snap_line_constraint.h"
#include "physics_test_support.h"
#include "support/gl_test_context.h"
#include "support/value_printers.h"

// Bodies own every kind of constraint through the base; deleting one must reach the subclass.
static_assert(std::has_virtual_destructor_v<Constraint>);

namespace {

using physics_test::operator<<;

// The default tolerance covers rounding only; the distance cases pass 1e-2 because their expected
// values are written to two or three decimals.
void expectPoint(const Point3& p, float x, float y, float tolerance = 1e-5f) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
    // Compared exactly: the cases lie in the plane, and a move in x and y must not leak into z.
    EXPECT_EQ(p.z, 0.0f);
}

// False for NaN and infinity, which dividing by the length of a zero-length edge would leave in
// the points.
bool finite(const Point3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

TEST(DistanceConstraintTest, StoresSquaredRestLength) {
    Point3 a{};
    Point3 b{};
    // The constraint keeps the two addresses as given, so the points must stay alive for as long
    // as apply may be called.
    const DistanceConstraint c(&a, &b, 50.0f);
    EXPECT_EQ(c.pointA, &a);
    EXPECT_EQ(c.pointB, &b);
    EXPECT_EQ(c.restLengthSquared, 2500.0f);
}

struct DistanceCase {
    const char* name;
    Point3 a, b;
    float rest;
    Point3 wantA, wantB;
};

class DistanceConstraintApplyTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceConstraintApplyTest, MovesBothPointsEqually) {
    // A copy, because apply writes through the pointers; GetParam() still holds the starting
    // positions needed to compare the two moves.
    DistanceCase c = GetParam();
    DistanceConstraint constraint(&c.a, &c.b, c.rest);
    constraint.apply();
    expectPoint(c.a, c.wantA.x, c.wantA.y, 1e-2f);
    expectPoint(c.b, c.wantB.x, c.wantB.y, 1e-2f);
    // Each point moves by the same amount in opposite directions.
    EXPECT_FLOAT_EQ(c.a.x - GetParam().a.x, GetParam().b.x - c.b.x);
    EXPECT_FLOAT_EQ(c.a.y - GetParam().a.y, GetParam().b.y - c.b.y);
}

// TooClose works out as 625 / (400 + 625) - 0.5, about 0.1098; times the separation of 20, each
// point moves 2.195 outwards. For CoincidentWithNoRestLength the same quotient would be 0 / 0, and
// the points must stay put instead of becoming NaN.
INSTANTIATE_TEST_SUITE_P(
    Cases, DistanceConstraintApplyTest,
    ::testing::Values(
        // g = 2500 / 6100 - 0.5, about -0.0902: the points pull together.
        DistanceCase{"TooFar", {0, 0, 0}, {60, 0, 0}, 50.0f, {5.41f, 0, 0}, {54.59f, 0, 0}},
        DistanceCase{"AtRest", {0, 0, 0}, {50, 0, 0}, 50.0f, {0, 0, 0}, {50, 0, 0}},
        DistanceCase{"TooClose", {0, 0, 0}, {0, 20, 0}, 25.0f, {0, -2.195f, 0}, {0, 22.195f, 0}},
        DistanceCase{
            "CoincidentWithNoRestLength", {3, 4, 0}, {3, 4, 0}, 0.0f, {3, 4, 0}, {3, 4, 0}}),
    [](const ::testing::TestParamInfo<DistanceCase>& info) { return info.param.name; });

TEST(DistanceConstraintTest, AtRestLengthNothingMovesExactly) {
    Point3 a{0, 0, 0};
    Point3 b{50, 0, 0};
    // The factor is 2500 / 5000 - 0.5, exactly zero in floats, so the results can be compared
    // without a tolerance.
    DistanceConstraint(&a, &b, 50.0f).apply();
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_EQ(b.x, 50.0f);
}

class SnapLineConstraintTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGLContext(); }
};

TEST_F(SnapLineConstraintTest, ProjectsPointOntoRampLine) {
    const Line ramp(Point3{0, 0, 0}, Point3{10, 10, 0});
    Point3 p{6, 2, 0};
    SnapLineConstraint snap(&ramp, &p);
    EXPECT_EQ(snap.point, &p);
    EXPECT_EQ(snap.line, &ramp);
    snap.apply();
    // The ramp runs along (1, 1), so both coordinates of the foot are (6 + 2) / 2 = 4.
    expectPoint(p, 4.0f, 4.0f);
    // The ramp itself never moves.
    EXPECT_EQ(ramp.start.x, 0.0f);
    EXPECT_EQ(ramp.end.y, 10.0f);

    // The contact kept by value in a body moves the point alike.
    Point3 q{6, 2, 0};
    Contact::snapLine(&ramp, &q).apply();
    EXPECT_EQ(q, p);
}

// Shared by the push and box collision cases: other is the anchor of a push or the corner of a
// collision. The push cases leave wantOther empty, since their test compares the anchor with its
// starting position.
struct EdgeCase {
    const char* name;
    Point3 edgeStart, edgeEnd, other;
    Point3 wantStart, wantEnd, wantOther;
};

class PushLineConstraintTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(PushLineConstraintTest, MovesEdgeOntoAnchorWithinOneUnit) {
    EdgeCase c = GetParam();
    const Point3 anchorBefore = c.other;
    PushLineConstraint push(&c.edgeStart, &c.edgeEnd, &c.other);
    push.apply();
    expectPoint(c.edgeStart, c.wantStart.x, c.wantStart.y);
    expectPoint(c.edgeEnd, c.wantEnd.x, c.wantEnd.y);
    EXPECT_EQ(c.other.x, anchorBefore.x);
    EXPECT_EQ(c.other.y, anchorBefore.y);

    // The contact kept by value in a body moves the points alike.
    EdgeCase d = GetParam();
    Contact::pushLine(&d.edgeStart, &d.edgeEnd, &d.other).apply();
    EXPECT_EQ(d.edgeStart, c.edgeStart);
    EXPECT_EQ(d.edgeEnd, c.edgeEnd);
    EXPECT_EQ(d.other, c.other);
}

// In NearStart the foot of (4, 0.5) is (4, 0), so both ends rise by 0.5. The end is then 6 from
// the anchor against 4 for the start, and gives back 0.3 * 0.5 = 0.15, leaving 0.35. The limit is
// inclusive: a distance of 1 still pushes, 1.5 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushLineConstraintTest,
    ::testing::Values(
        // The end farther from the anchor gives back 0.3 of its move.
        EdgeCase{
            "NearStart", {0, 0, 0}, {10, 0, 0}, {4, 0.5f, 0}, {0, 0.5f, 0}, {10, 0.35f, 0}, {}},
        EdgeCase{"NearEnd", {0, 0, 0}, {10, 0, 0}, {6, 0.5f, 0}, {0, 0.35f, 0}, {10, 0.5f, 0}, {}},
        // A tie gives back at the start.
        EdgeCase{"Midway", {0, 0, 0}, {10, 0, 0}, {5, 0.5f, 0}, {0, 0.35f, 0}, {10, 0.5f, 0}, {}},
        EdgeCase{
            "BelowEdge", {0, 0, 0}, {10, 0, 0}, {4, -0.5f, 0}, {0, -0.5f, 0}, {10, -0.35f, 0}, {}},
        EdgeCase{"ExactlyOneUnit", {0, 0, 0}, {10, 0, 0}, {4, 1, 0}, {0, 1, 0}, {10, 0.7f, 0}, {}},
        EdgeCase{"TooFar", {0, 0, 0}, {10, 0, 0}, {4, 1.5f, 0}, {0, 0, 0}, {10, 0, 0}, {}},
        EdgeCase{
            "EdgeWithoutLength", {3, 3, 0}, {3, 3, 0}, {3, 3.5f, 0}, {3, 3, 0}, {3, 3, 0}, {}}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

class BoxCollideConstraintTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(BoxCollideConstraintTest, EdgeAndCornerMeetHalfwayWithinTwoUnits) {
    EdgeCase c = GetParam();
    BoxCollideConstraint collide(&c.edgeStart, &c.edgeEnd, &c.other);
    collide.apply();
    expectPoint(c.edgeStart, c.wantStart.x, c.wantStart.y);
    expectPoint(c.edgeEnd, c.wantEnd.x, c.wantEnd.y);
    expectPoint(c.other, c.wantOther.x, c.wantOther.y);
    EXPECT_TRUE(finite(c.edgeStart) && finite(c.edgeEnd) && finite(c.other));

    // The contact kept by value in a body moves the points alike.
    EdgeCase d = GetParam();
    Contact::boxCollide(&d.edgeStart, &d.edgeEnd, &d.other).apply();
    EXPECT_EQ(d.edgeStart, c.edgeStart);
    EXPECT_EQ(d.edgeEnd, c.edgeEnd);
    EXPECT_EQ(d.other, c.other);
}

// Half the gap has to stay within one unit. ExactlyTwoUnits has h = (0, 1) and still moves, the
// start giving back 0.1 to end at 0.9; TooDeep has h = (0, 1.05) and nothing moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxCollideConstraintTest,
    ::testing::Values(
        // h = (0, 0.5): the start is farther from the corner and gives back 0.05.
        EdgeCase{"Shallow",
                 {0, 0, 0},
                 {10, 0, 0},
                 {7, 1, 0},
                 {0, 0.45f, 0},
                 {10, 0.5f, 0},
                 {7, 0.5f, 0}},
        EdgeCase{"ShallowNearStart",
                 {0, 0, 0},
                 {10, 0, 0},
                 {3, 1, 0},
                 {0, 0.5f, 0},
                 {10, 0.45f, 0},
                 {3, 0.5f, 0}},
        EdgeCase{"ExactlyTwoUnits",
                 {0, 0, 0},
                 {10, 0, 0},
                 {7, 2, 0},
                 {0, 0.9f, 0},
                 {10, 1, 0},
                 {7, 1, 0}},
        EdgeCase{
            "TooDeep", {0, 0, 0}, {10, 0, 0}, {7, 2.1f, 0}, {0, 0, 0}, {10, 0, 0}, {7, 2.1f, 0}},
        EdgeCase{
            "EdgeWithoutLength", {3, 3, 0}, {3, 3, 0}, {3, 4, 0}, {3, 3, 0}, {3, 3, 0}, {3, 4, 0}}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

// The two edge contacts as plainly written, always with the square root and divisions.
bool plainFoot(const Point3& s, const Point3& e, const Point3& p, Point3& foot) {
    const Point3 d{e.x - s.x, e.y - s.y, e.z - s.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Returning here leaves foot unwritten, so callers must check the result before they use it.
    if (length == 0.0f) {
        return false;
    }
    const Point3 n{d.x / length, d.y / length, d.z / length};
    // This signed distance from s is not clamped to the edge, so the foot may lie on the line
    // beyond either end.
    const float m = (p.x - s.x) * n.x + (p.y - s.y) * n.y + (p.z - s.z) * n.z;
    foot = Point3{s.x + n.x * m, s.y + n.y * m, s.z + n.z * m};
    return true;
}

// Moves both ends by shift, then takes share of it back from the end farther from p. Distances are
// measured after the shift, and the strict comparison lets a tie fall to the start.
void plainShiftAndGiveBack(Point3& s, Point3& e, const Point3& p, const Point3& shift,
                           float share) {
    for (Point3* end : {&s, &e}) {
        end->x += shift.x;
        end->y += shift.y;
        end->z += shift.z;
    }
    const Point3 a{s.x - p.x, s.y - p.y, s.z - p.z};
    const Point3 b{e.x - p.x, e.y - p.y, e.z - p.z};
    Point3& farther = b.x * b.x + b.y * b.y + b.z * b.z > a.x * a.x + a.y * a.y + a.z * a.z ? e : s;
    farther.x -= shift.x * share;
    farther.y -= shift.y * share;
    farther.z -= shift.z * share;
}

void plainPush(Point3& s, Point3& e, const Point3& anchor) {
    Point3 foot;
    if (!plainFoot(s, e, anchor, foot)) {
        return;
    }
    const Point3 d{anchor.x - foot.x, anchor.y - foot.y, anchor.z - foot.z};
    if (d.x * d.x + d.y * d.y + d.z * d.z > 1.0f) {
        return;
    }
    plainShiftAndGiveBack(s, e, anchor, d, 0.3f);
}

void plainMeet(Point3& s, Point3& e, Point3& corner) {
    Point3 foot;
    if (!plainFoot(s, e, corner, foot)) {
        return;
    }
    const Point3 h{(corner.x - foot.x) * 0.5f, (corner.y - foot.y) * 0.5f,
                   (corner.z - foot.z) * 0.5f};
    if (h.x * h.x + h.y * h.y + h.z * h.z > 1.0f) {
        return;
    }
    // The corner moves first, so plainShiftAndGiveBack measures from its new place when it picks
    // the farther end.
    corner.x -= h.x;
    corner.y -= h.y;
    corner.z -= h.z;
    plainShiftAndGiveBack(s, e, corner, h, 0.1f);
}

// Unlike ==, this tells 0.0 from -0.0 and accepts NaNs with equal bits. Copying with memcpy reads
// the bits without breaking the aliasing rules.
bool sameBits(float a, float b) {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

bool sameBits(const Point3& a, const Point3& b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

// The edge contacts skip their square root and divisions for points clearly out of reach;
// they must move exactly what the plain computation moves, also just around the reach, for
// edges of any length and direction anywhere near the field, and out of the plane.
TEST(EdgeContactTest, SkippingClearlyDistantPointsChangesNoBit) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> field(-350.0f, 350.0f);
    std::uniform_real_distribution<float> turn(0.0f, 6.2832f);
    std::uniform_real_distribution<float> length(0.01f, 80.0f);
    std::uniform_real_distribution<float> along(-0.5f, 1.5f);
    // Runs past both limits, 1 unit for a push and 2 for a collision, so distances on either side
    // of each are drawn.
    std::uniform_real_distribution<float> away(0.0f, 2.6f);
    int moved = 0;
    int kept = 0;
    for (int i = 0; i < 1000000; ++i) {
        // Every 97th edge starts at z = 1 and ends at z = 0, which tilts it out of the plane. The
        // braces fix the order of the draws from left to right.
        const Point3 s{field(rng), field(rng), i % 97 == 0 ? 1.0f : 0.0f};
        const float a = turn(rng);
        const float l = length(rng);
        const Point3 e{s.x + l * std::cos(a), s.y + l * std::sin(a), 0.0f};
        const float t = along(rng);
        const float h = away(rng) * (i % 2 == 0 ? 1.0f : -1.0f);
        // The point at fraction t along the edge, moved by h along the normal (-sin a, cos a). For
        // an edge in the plane its distance from the line is about |h|, and a t outside 0 to 1
        // puts the foot beyond an end.
        const Point3 p{s.x + (e.x - s.x) * t - std::sin(a) * h,
                       s.y + (e.y - s.y) * t + std::cos(a) * h, 0.0f};
        Point3 s1 = s;
        Point3 e1 = e;
        Point3 p1 = p;
        Point3 s2 = s;
        Point3 e2 = e;
        Point3 p2 = p;
        if (i % 2 == 0) {
            BoxCollideConstraint::meet(s1, e1, p1);
            plainMeet(s2, e2, p2);
        } else {
            PushLineConstraint::push(s1, e1, p1);
            plainPush(s2, e2, p2);
        }
        ASSERT_TRUE(sameBits(s1, s2) && sameBits(e1, e2) && sameBits(p1, p2)) << "case " << i;
        (sameBits(s1, s) ? kept : moved) += 1;
    }
    // Without these counts the test could pass on cases of one sort. With limits of 2 and 1 out of
    // 2.6, roughly 58 in 100 cases should move, well clear of both bounds.
    EXPECT_GT(moved, 100000);
    EXPECT_GT(kept, 100000);
}

}  // namespace
