// Contact bounds must hold every point that a body's inside test accepts, whatever its shape:
// the pair and ramp steps skip whatever lies outside them.
#include "physics/contact_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "physics/geometry.h"

namespace {

using Corners = BodyPoint[4];

void setCorners(Corners& corners, const Point3 (&points)[4]) {
    for (int k = 0; k < 4; ++k) {
        corners[k].position = points[k];
    }
}

bool inside(const Corners& c, const Point3& p) {
    return pointInQuad(c[0].position, c[1].position, c[2].position, c[3].position, p);
}

// Edges count as inside, and a NaN coordinate fails its comparisons, so such a point is never
// within.
bool within(const Bounds& b, const Point3& p) {
    return p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY;
}

TEST(ContactBoundsTest, LevelBoxReachesJustPastItsCorners) {
    Corners c;
    setCorners(c, {{25, 12.5f, 0}, {-25, 12.5f, 0}, {-25, -12.5f, 0}, {25, -12.5f, 0}});
    // The half sizes 25 and 12.5 each grow by a margin of about one unit.
    const Bounds b = contactBounds(c);
    EXPECT_NEAR(b.minX, -26.0f, 0.01f);
    EXPECT_NEAR(b.maxX, 26.0f, 0.01f);
    EXPECT_NEAR(b.minY, -13.5f, 0.01f);
    EXPECT_NEAR(b.maxY, 13.5f, 0.01f);
}

TEST(ContactBoundsTest, BodyFlatOnTheFloorReachesAlongIt) {
    // Squashed by the floor clamp: its inside test accepts every point of the line y = -350.
    Corners c;
    setCorners(c, {{25, -350, 0}, {-25, -350, 0}, {-25, -350, 0}, {25, -350, 0}});
    // 255 units beyond the nearest corner, yet on the line through all four.
    const Point3 far{280, -350, 0};
    ASSERT_TRUE(inside(c, far));
    // A flat body's reach along its line has no end of its own, so the known field is what limits
    // it.
    const Bounds field{-300, -350, 300, 350};
    EXPECT_TRUE(within(contactBounds(c, field), far));
    EXPECT_TRUE(within(contactBounds(c), far)) << "with nothing known, everywhere";
    // But not off the line.
    EXPECT_FALSE(within(contactBounds(c, field), Point3{0, -300, 0}));
}

TEST(ContactBoundsTest, CornerNotANumberReachesEverywhere) {
    Corners c;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    setCorners(c, {{25, 12.5f, 0}, {-25, 12.5f, 0}, {nan, -12.5f, 0}, {25, -12.5f, 0}});
    const Bounds b = contactBounds(c, Bounds{-300, -350, 300, 350});
    // A NaN corner gives no usable extent, so even the known field must not narrow the result.
    EXPECT_TRUE(std::isinf(b.minX) && std::isinf(b.maxY));
}

// The order is that of kNames, which is indexed by the enum value. Thin has to stay last, because
// the loop over shapes ends there, and accepted has one counter for each of the nine.
enum class Shape { Level, Turned, Stretched, InsideOut, Twisted, Flat, NearlyFlat, Point, Thin };

const char* nameOf(Shape s) {
    static const char* const kNames[] = {"level",       "turned",  "stretched",
                                         "inside out",  "twisted", "flat",
                                         "nearly flat", "point",   "thin"};
    return kNames[static_cast<int>(s)];
}

// A body of the given shape somewhere in the field, corners in the body's order.
void makeShape(Shape shape, std::mt19937& rng, Corners& c) {
    std::uniform_real_distribution<float> across(-300.0f, 300.0f);
    std::uniform_real_distribution<float> up(-350.0f, 350.0f);
    std::uniform_real_distribution<float> turn(-3.1416f, 3.1416f);
    const Point3 centre{across(rng), up(rng), 0};
    // The ordinary body is 50 by 25 and centred anywhere in the field, so its corners may stick
    // out past the field's edge.
    float w = 50.0f;
    float h = 25.0f;
    if (shape == Shape::Stretched) {
        w = 80.0f;
        h = 9.0f;
    } else if (shape == Shape::Thin) {
        h = 0.5f;
    } else if (shape == Shape::NearlyFlat) {
        // Floats between 256 and 512 are about 3.05e-5 apart, so far from the origin this height
        // is no more than one rounding step and the sides may collapse or tilt.
        h = 3e-5f;
    }
    const float a = shape == Shape::Level ? 0.0f : turn(rng);
    // Counter-clockwise from the upper right corner, before turning.
    const float local[4][2] = {{w / 2, h / 2}, {-w / 2, h / 2}, {-w / 2, -h / 2}, {w / 2, -h / 2}};
    Point3 p[4];
    for (int k = 0; k < 4; ++k) {
        p[k] = Point3{centre.x + std::cos(a) * local[k][0] - std::sin(a) * local[k][1],
                      centre.y + std::sin(a) * local[k][0] + std::cos(a) * local[k][1], 0};
    }
    if (shape == Shape::InsideOut) {
        // Swapping opposite corners reverses the winding.
        std::swap(p[1], p[3]);
    } else if (shape == Shape::Twisted) {
        // Swapping neighbours instead makes two edges cross, like a bow tie.
        std::swap(p[2], p[3]);
    } else if (shape == Shape::Flat) {
        for (Point3& q : p) {
            q.y = -350.0f;
        }
    } else if (shape == Shape::Point) {
        for (Point3& q : p) {
            // All four corners coincide, so no edge has a direction.
            q = Point3{300.0f, -350.0f, 0};
        }
    }
    setCorners(c, p);
}

// Points the inside test may accept: near and on the body, along the lines of its edges
// (where flat bodies accept them) and anywhere in the field.
std::vector<Point3> probes(const Corners& c, std::mt19937& rng) {
    std::uniform_real_distribution<float> across(-300.0f, 300.0f);
    std::uniform_real_distribution<float> up(-350.0f, 350.0f);
    // In edge lengths: on a side 50 long this reaches 1000 units either way, well past the field.
    std::uniform_real_distribution<float> along(-20.0f, 20.0f);
    // Straddles the one-unit margin around a corner.
    std::uniform_real_distribution<float> near(-1.5f, 1.5f);
    std::vector<Point3> points;
    for (int k = 0; k < 4; ++k) {
        const Point3& a = c[k].position;
        const Point3& b = c[(k + 1) % 4].position;
        for (int i = 0; i < 40; ++i) {
            const float t = along(rng);
            points.push_back(Point3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0});
            points.push_back(Point3{a.x + near(rng), a.y + near(rng), 0});
            points.push_back(Point3{across(rng), a.y, 0});
            points.push_back(Point3{a.x, up(rng), 0});
        }
    }
    for (int i = 0; i < 100; ++i) {
        points.push_back(Point3{across(rng), up(rng), 0});
    }
    return points;
}

// Runs 400 rounds of nine shapes with 740 probes each: 4 corners * 40 * 4 kinds, plus 100
// anywhere.
TEST(ContactBoundsTest, HoldEveryPointTheInsideTestAcceptsWhateverTheShape) {
    std::mt19937 rng(2024);
    int accepted[9] = {};
    for (int round = 0; round < 400; ++round) {
        for (int s = 0; s <= static_cast<int>(Shape::Thin); ++s) {
            const Shape shape = static_cast<Shape>(s);
            Corners c;
            makeShape(shape, rng, c);
            const std::vector<Point3> points = probes(c, rng);
            // The reach may be cut to this field, so it has to hold each probe. Starting from the
            // corners and widening by all probes ensures that a probe is not left out merely for
            // lying beyond the field.
            Bounds field = cornerBounds(c);
            for (const Point3& p : points) {
                field = Bounds{std::fmin(field.minX, p.x), std::fmin(field.minY, p.y),
                               std::fmax(field.maxX, p.x), std::fmax(field.maxY, p.y)};
            }
            const Bounds reach = contactBounds(c, field);
            for (const Point3& p : points) {
                if (inside(c, p)) {
                    ++accepted[s];
                    ASSERT_TRUE(within(reach, p))
                        << nameOf(shape) << " body, round " << round << ": (" << p.x << ", " << p.y
                        << ") accepted but outside its bounds";
                }
            }
        }
    }
    // Every shape that can accept points did, or the test proves nothing for it.
    for (const Shape s : {Shape::Level, Shape::Turned, Shape::Stretched, Shape::Flat,
                          Shape::NearlyFlat, Shape::Point, Shape::Thin}) {
        // InsideOut and Twisted are checked above as well but are not required here to have
        // accepted a point.
        EXPECT_GT(accepted[static_cast<int>(s)], 100) << nameOf(s);
    }
}

}  // namespace
