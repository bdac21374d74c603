/*
 * Checks the plane geometry helpers against hand-worked cases and, for the segment test, against a
 * slower reference over two million generated inputs. Each parameterised fixture takes a table of
 * named cases, and one test body runs once per row. The two random tests belong together: one
 * compares whole segment answers with a version that divides, the other probes the bound check on
 * single quotients where rounding decides the answer. Both count how often the outcome of interest
 * came up, so they fail if the generated inputs stop reaching it.
 */
#include "physics/geometry.h"
#include "physics_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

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

// Comparisons with NaN are false, so the answer has to come from asking whether the point is on
// the left. Written as "not on the right", the same test would answer true here.
TEST(GeometryTest, IsLeftOrOnAnswersFalseForNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(isLeftOrOn(Point3{0, 0, 0}, Point3{10, 0, 0}, Point3{nan, 1, 0}));
}

// segmentsIntersect as plainly written: t and u divided out in float.
bool dividingSegmentsIntersect(const Point3& p0, const Point3& p1, const Point3& q0,
                               const Point3& q1) {
    // With r = p1 - p0, s = q1 - q0 and w = p0 - q0, the lines meet where p0 + t*r = q0 + u*s.
    // Crossing both sides with s removes u and gives t = (s x w) / d; crossing with r gives u = (r
    // x w) / d, where d = r x s.
    const float rx = p1.x - p0.x;
    const float ry = p1.y - p0.y;
    const float sx = q1.x - q0.x;
    const float sy = q1.y - q0.y;
    const float wx = p0.x - q0.x;
    const float wy = p0.y - q0.y;
    const float d = rx * sy - ry * sx;
    // Parallel segments have d = 0, so the limit also keeps the divisions below away from zero.
    // Since d grows with both lengths, the same angle can fall under the limit for short segments
    // and over it for long ones.
    if (std::fabs(d) < 0.001f) {
        return false;
    }
    const float t = (sx * wy - sy * wx) / d;
    const float u = (rx * wy - ry * wx) / d;
    // A NaN t gets past this check, as both comparisons are false, while a NaN u fails the one
    // below. The two forms are not interchangeable: the segment test has to match this on infinite
    // and NaN coordinates too.
    if (t < 0.0f || t > 1.0f) {
        return false;
    }
    return u >= 0.0f && u <= 1.0f;
}

// The segment test decides without dividing; it must answer as the division would, also
// where t or u rounds to exactly 0 or 1, for nearly parallel segments and for values that
// are not finite.
TEST(GeometryTest, SegmentsIntersectAnswersAsDividingOutTAndUWould) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> field(-400.0f, 400.0f);
    // Small whole numbers are exact in float and often coincide, which gives shared ends, parallel
    // pairs and t or u of exactly 0 or 1.
    std::uniform_int_distribution<int> grid(-8, 8);
    std::uniform_int_distribution<int> kind(0, 5);
    std::uniform_real_distribution<float> nudge(-1e-3f, 1e-3f);
    const float odd[] = {0.0f,
                         1e-30f,
                         -1e-30f,
                         3e38f,
                         std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
    int met = 0;
    for (int i = 0; i < 2000000; ++i) {
        Point3 p[4];
        const int k = kind(rng);
        for (Point3& q : p) {
            q = k == 0 ? Point3{static_cast<float>(grid(rng)), static_cast<float>(grid(rng)), 0}
                       : Point3{field(rng), field(rng), 0};
        }
        if (k == 1) {  // nearly parallel
            // Here s is r plus a tiny nudge, so d is about the length of r times the nudge. With
            // lengths in the hundreds and nudges up to 0.001, it lands on both sides of the 0.001
            // limit.
            p[3] = Point3{p[2].x + (p[1].x - p[0].x) + nudge(rng),
                          p[2].y + (p[1].y - p[0].y) + nudge(rng), 0};
        } else if (k == 2) {  // an end on the other segment's line, up to rounding
            // Eighths from -1 to 1: t = 0 puts q's start on p0, t = 1 on p1, and negative values
            // put it on the line before p0, where the segments miss. u is then 0 up to rounding.
            const float t = static_cast<float>(grid(rng)) / 8.0f;
            p[2] = Point3{p[0].x + (p[1].x - p[0].x) * t, p[0].y + (p[1].y - p[0].y) * t, 0};
        } else if (k == 3) {  // short segments far from each other
            p[1] = Point3{p[0].x + nudge(rng), p[0].y + nudge(rng), 0};
        } else if (k == 4 && i % 50 == 0) {
            // i is a multiple of 50 here, so i % 4 is 0 or 2 and the odd value replaces the x of
            // p's or q's start. For i = 150 that is p[2].x = 3e38, large enough for the products
            // to overflow.
            p[i % 4].x = odd[static_cast<std::size_t>(i / 50) % 6];
        }
        const bool want = dividingSegmentsIntersect(p[0], p[1], p[2], p[3]);
        ASSERT_EQ(segmentsIntersect(p[0], p[1], p[2], p[3]), want)
            << "case " << i << ": (" << p[0].x << ", " << p[0].y << ")-(" << p[1].x << ", "
            << p[1].y << ") and (" << p[2].x << ", " << p[2].y << ")-(" << p[3].x << ", " << p[3].y
            << ")";
        met += want ? 1 : 0;
    }
    // Without this floor, a segment test that says no to everything could agree with a reference
    // that never says yes.
    EXPECT_GT(met, 100000);
}

// The bounds behind the segment test, on quotients next to 1 (a float just past d) and next
// to 0 (a few of the smallest floats against a large d, which round onto 0), for d made
// positive as the segment test makes it.
TEST(GeometryTest, QuotientBoundsAnswerAsTheRoundedQuotient) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> exponent(-3.0f, 6.0f);
    std::uniform_int_distribution<int> step(-3, 3);
    const float tiniest = std::numeric_limits<float>::denorm_min();
    int roundedOntoZero = 0;
    for (int i = 0; i < 1000000; ++i) {
        float d = std::pow(10.0f, exponent(rng));
        // Odd rounds use a negative divisor, so the sign flip before the call is exercised as
        // well.
        if (i % 2 == 1) {
            d = -d;
        }
        float num = d;
        // Walks num by k neighbouring floats, counting k towards 0: k = 2 gives the second float
        // above d, k = -1 the one just below, and k = 0 leaves the quotient at exactly 1.
        for (int k = step(rng); k != 0; k += k > 0 ? -1 : 1) {
            num = std::nextafter(num, k > 0 ? 1e30f : -1e30f);
        }
        // At most three of the smallest denormals either way. Minus one of them over d = 1000 is
        // truly negative, yet the quotient rounds to -0, which is not below 0 and so counts as
        // within the range.
        const float nearZero = tiniest * static_cast<float>(step(rng));
        for (const float n : {num, nearZero, -num}) {
            const float q = n / d;
            // Flipping the sign of both numbers leaves the quotient as it was and gives the bound
            // check the positive divisor it is tested with.
            const float sign = d > 0.0f ? 1.0f : -1.0f;
            ASSERT_EQ(geometry_detail::quotientWithinUnit(n * sign, d * sign),
                      !(q < 0.0f) && !(q > 1.0f))
                << n << " / " << d;
            roundedOntoZero += q == 0.0f && n != 0.0f ? 1 : 0;
        }
    }
    EXPECT_GT(roundedOntoZero, 1000);
}

struct QuadCase {
    const char* name;
    Point3 p;
    bool inside;
};

class PointInQuadTest : public ::testing::TestWithParam<QuadCase> {};

// The corners run from top right round to the left, so the inside is on the left of each edge. For
// (26, 0) the right edge, going up from q3 to q0, gives 0 * 12.5 - 25 * 1 = -25: on its right,
// hence outside.
TEST_P(PointInQuadTest, CounterClockwiseQuadIncludesItsBoundary) {
    const Point3 q0{25, 12.5f, 0};
    const Point3 q1{-25, 12.5f, 0};
    const Point3 q2{-25, -12.5f, 0};
    const Point3 q3{25, -12.5f, 0};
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

// Same rectangle with its corners in the opposite order. Points well inside it are now on the
// right of the edges, so callers must pass corners counter-clockwise or get false.
TEST(GeometryTest, ClockwiseQuadContainsNoInteriorPoint) {
    const Point3 q0{25, 12.5f, 0};
    const Point3 q1{25, -12.5f, 0};
    const Point3 q2{-25, -12.5f, 0};
    const Point3 q3{-25, 12.5f, 0};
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

// JustPastEnd has d = 100 and t = 110 / 100 = 1.1, just beyond p's end; QShortOfP has u = -10 / 40
// = -0.25. The last two both cross at (0.5, 0), but d is 0.0008 in the first, under the parallel
// limit, and 0.0012 in the second.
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
    // Checked first so that a NaN is reported as such and not as a plain mismatch.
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
    // The float square root of 2 squares to just under 2, so the quotient comes out one float
    // below -1, outside the domain of the arc cosine.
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
