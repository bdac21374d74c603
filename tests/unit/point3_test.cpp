// The vector operators stand in for component-wise float code in the physics, so each must
// round exactly as that code does: same operations, same order.
#include "core/point3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/value_printers.h"

namespace {

TEST(Point3Test, OperatorsWorkComponentByComponent) {
    const Point3 a{1.5f, -2.0f, 0.25f};
    const Point3 b{0.5f, 4.0f, -1.0f};
    EXPECT_EQ(a + b, (Point3{2.0f, 2.0f, -0.75f}));
    EXPECT_EQ(a - b, (Point3{1.0f, -6.0f, 1.25f}));
    EXPECT_EQ(-a, (Point3{-1.5f, 2.0f, -0.25f}));
    EXPECT_EQ(a * 2.0f, (Point3{3.0f, -4.0f, 0.5f}));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(a / 4.0f, (Point3{0.375f, -0.5f, 0.0625f}));

    Point3 c = a;
    c += b;
    EXPECT_EQ(c, a + b);
    c -= b;
    EXPECT_EQ(c, a);
    c *= 3.0f;
    EXPECT_EQ(c, a * 3.0f);
}

// A quotient is not a product by the reciprocal: 1/3 is rounded before it multiplies.
TEST(Point3Test, DivisionDividesEachComponent) {
    const float third = 1.0f / 3.0f;
    const Point3 p{1.0f, 10.0f, 0.1f};
    const Point3 q = p / 3.0f;
    EXPECT_EQ(q.x, p.x / 3.0f);
    EXPECT_EQ(q.y, p.y / 3.0f);
    EXPECT_EQ(q.z, p.z / 3.0f);
    EXPECT_NE(q.y, p.y * third) << "this pair was chosen because the two round apart";
}

// (x + y) + z: with these values any other grouping loses the 1.
TEST(Point3Test, DotSumsFromXToZ) {
    const Point3 big{1e8f, -1e8f, 1.0f};
    const Point3 ones{1.0f, 1.0f, 1.0f};
    EXPECT_EQ(dot(big, ones), 1.0f);
    EXPECT_EQ(dot(Point3{1.0f, 1e8f, -1e8f}, ones), 0.0f);
    EXPECT_EQ(lengthSquared(Point3{3.0f, 4.0f, 12.0f}), 169.0f);
}

TEST(Point3Test, EqualityIsExact) {
    EXPECT_EQ((Point3{0.0f, 0.0f, 0.0f}), (Point3{-0.0f, 0.0f, -0.0f}));
    EXPECT_NE((Point3{1.0f, 2.0f, 3.0f}), (Point3{1.0f, std::nextafter(2.0f, 3.0f), 3.0f}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Point3 withNan{nan, 0.0f, 0.0f};
    EXPECT_FALSE(withNan == withNan);
    EXPECT_TRUE(withNan != withNan);
}

}  // namespace
