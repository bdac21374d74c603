#include "physics/geometry.h"
#include "physics_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using physics_test::operator<<;

constexpr float kPi = 3.14159265358979f;

TEST(GeometryTest, Cross2SignFollowsSideOfDirectedLine) {
    const Point3 a{0, 0, 0};
    const Point3 b{10, 0, 0};
    EXPECT_GT(cross2(a, b, Point3{5, 1, 0}), 0.0f);   // left of a->b
    EXPECT_LT(cross2(a, b, Point3{5, -1, 0}), 0.0f);  // right
    EXPECT_EQ(cross2(a, b, Point3{20, 0, 0}), 0.0f);  // collinear
    EXPECT_TRUE(isLeftOrOn(a, b, Point3{20, 0, 0}));
    EXPECT_FALSE(isLeftOrOn(a, b, Point3{5, -1, 0}));
    // z plays no part in the plane tests.
    EXPECT_EQ(cross2(a, b, Point3{5, 1, 99}), cross2(a, b, Point3{5, 1, 0}));
}

TEST(GeometryTest, IsLeftOrOnAnswersFalseForNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(isLeftOrOn(Point3{0, 0, 0}, Point3{10, 0, 0}, Point3{nan, 1, 0}));
}

struct QuadCase {
    const char* name;
    Point3 p;
    bool inside;
};

class PointInQuadTest : public ::testing::TestWithParam<QuadCase> {};

TEST_P(PointInQuadTest, CounterClockwiseQuadIncludesItsBoundary) {
    const Point3 q0{25, 12.5f, 0}, q1{-25, 12.5f, 0}, q2{-25, -12.5f, 0}, q3{25, -12.5f, 0};
    EXPECT_EQ(pointInQuad(q0, q1, q2, q3, GetParam().p), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointInQuadTest,
                         ::testing::Values(QuadCase{"Centre", {0, 0, 0}, true},
                                           QuadCase{"OnEdge", {25, 0, 0}, true},
                                           QuadCase{"OnCorner", {25, 12.5f, 0}, true},
                                           QuadCase{"OnOppositeCorner", {-25, -12.5f, 0}, true},
                                           QuadCase{"RightOfEdge", {26, 0, 0}, false},
                                           QuadCase{"AboveTop", {0, 12.6f, 0}, false},
                                           QuadCase{"BelowBottom", {0, -13, 0}, false}),
                         [](const ::testing::TestParamInfo<QuadCase>& info) {
                             return info.param.name;
                         });

TEST(GeometryTest, ClockwiseQuadContainsNoInteriorPoint) {
    const Point3 q0{25, 12.5f, 0}, q1{25, -12.5f, 0}, q2{-25, -12.5f, 0}, q3{-25, 12.5f, 0};
    EXPECT_FALSE(pointInQuad(q0, q1, q2, q3, Point3{0, 0, 0}));
    EXPECT_FALSE(pointInQuad(q0, q1, q2, q3, Point3{10, 5, 0}));
}

struct SegmentCase {
    const char* name;
    Point3 p0, p1, q0, q1;
    bool meet;
};

class SegmentsIntersectTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentsIntersectTest, Answers) {
    const SegmentCase& c = GetParam();
    EXPECT_EQ(segmentsIntersect(c.p0, c.p1, c.q0, c.q1), c.meet);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentsIntersectTest,
    ::testing::Values(
        SegmentCase{"Crossing", {0, 0, 0}, {10, 0, 0}, {5, -5, 0}, {5, 5, 0}, true},
        SegmentCase{"TouchingAtEndOfP", {0, 0, 0}, {10, 0, 0}, {10, -5, 0}, {10, 5, 0}, true},
        SegmentCase{"TouchingAtStartOfP", {0, 0, 0}, {10, 0, 0}, {0, -5, 0}, {0, 5, 0}, true},
        SegmentCase{"TouchingAtEndOfQ", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {5, 5, 0}, true},
        SegmentCase{"JustPastEnd", {0, 0, 0}, {10, 0, 0}, {11, -5, 0}, {11, 5, 0}, false},
        SegmentCase{"QShortOfP", {0, 0, 0}, {10, 0, 0}, {5, 1, 0}, {5, 5, 0}, false},
        SegmentCase{"CollinearOverlap", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {15, 0, 0}, false},
        SegmentCase{"NearlyParallelCrossing",
                    {0, 0, 0},
                    {1, 0, 0},
                    {0, -0.0004f, 0},
                    {1, 0.0004f, 0},
                    false},
        SegmentCase{"JustAboveParallelLimit",
                    {0, 0, 0},
                    {1, 0, 0},
                    {0, -0.0006f, 0},
                    {1, 0.0006f, 0},
                    true}),
    [](const ::testing::TestParamInfo<SegmentCase>& info) { return info.param.name; });

struct AngleCase {
    const char* name;
    Point3 a, b;
    float radians;
};

class AngleBetweenTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleBetweenTest, IsUnsignedAndFinite) {
    const AngleCase& c = GetParam();
    const float angle = angleBetween(c.a, c.b);
    ASSERT_TRUE(std::isfinite(angle));
    EXPECT_FLOAT_EQ(angle, c.radians);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AngleBetweenTest,
    ::testing::Values(AngleCase{"RightAngle", {1, 0, 0}, {0, 1, 0}, kPi / 2},
                      AngleCase{"RightAngleOtherWay", {0, 1, 0}, {1, 0, 0}, kPi / 2},
                      AngleCase{"ParallelIsExactlyZero", {2, 0, 0}, {3, 0, 0}, 0.0f},
                      AngleCase{"DiagonalParallel", {1, 1, 0}, {1, 1, 0}, 0.0f},
                      AngleCase{"Opposite", {1, 0, 0}, {-1, 0, 0}, kPi},
                      // The cosine of these rounds to just below -1.
                      AngleCase{"OppositeDiagonal", {1, 1, 0}, {-1, -1, 0}, kPi},
                      AngleCase{"ZeroVector", {0, 0, 0}, {1, 0, 0}, 0.0f}),
    [](const ::testing::TestParamInfo<AngleCase>& info) { return info.param.name; });

TEST(GeometryTest, OppositeDiagonalCosineReallyRoundsBelowMinusOne) {
    // Guards the case above: without the clamp this pair would give NaN.
    const float length = std::sqrt(1.0f * 1.0f + 1.0f * 1.0f);
    EXPECT_LT(-2.0f / (length * length), -1.0f);
}

struct DistanceCase {
    const char* name;
    Point3 p, a, b;
    float distance;
};

class PointLineDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(PointLineDistanceTest, MeasuresToTheInfiniteLine) {
    const DistanceCase& c = GetParam();
    EXPECT_FLOAT_EQ(pointLineDistance(c.p, c.a, c.b), c.distance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointLineDistanceTest,
    ::testing::Values(DistanceCase{"Above", {0, 5, 0}, {-10, 0, 0}, {10, 0, 0}, 5.0f},
                      DistanceCase{"BeyondEnd", {20, 5, 0}, {-10, 0, 0}, {10, 0, 0}, 5.0f},
                      DistanceCase{"OnLine", {3, 0, 0}, {-10, 0, 0}, {10, 0, 0}, 0.0f},
                      DistanceCase{"Diagonal", {0, 10, 0}, {0, 0, 0}, {10, 10, 0}, 7.0710678f},
                      DistanceCase{"DegenerateLine", {3, 4, 0}, {0, 0, 0}, {0, 0, 0}, 5.0f}),
    [](const ::testing::TestParamInfo<DistanceCase>& info) { return info.param.name; });

}  // namespace
