// Two switched-on neighbouring ramps of a row that fall, then rise, make a dip: mail that
// slides into it must stay there, resting on the ramps, and never end up below them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "physics/geometry.h"
#include "physics/physics_frame.h"
#include "physics/ramp_grid.h"
#include "physics_test_support.h"
#include "support/gl_test_context.h"

namespace {

using physics_test::operator<<;

constexpr float kFrameTime = 1.0f / 60.0f;  // the paced frame of the game
constexpr int kMostFrames = 600;

float lowestCorner(const Box& box) {
    float low = box.corners[0].position.y;
    for (const BodyPoint& corner : box.corners) {
        low = std::min(low, corner.position.y);
    }
    return low;
}

// Still: every corner slower than a unit a second.
bool still(const Box& box) {
    return std::all_of(std::begin(box.corners), std::end(box.corners), [](const BodyPoint& c) {
        return std::fabs(c.velocity.x) < 1.0f && std::fabs(c.velocity.y) < 1.0f;
    });
}

struct SeededCase {
    const char* name;
    int firstRamp;  // of the top row; it and the five after it are switched on
    float dt;
};

class SeededDipTest : public ::testing::TestWithParam<SeededCase> {
protected:
    void SetUp() override { ensureGLContext(); }
};

// The player's report: with this seed and six ramps of the top row switched on at once, the
// first letter lands on ramp 1 and slides into the dip it makes with ramp 2.
TEST_P(SeededDipTest, FirstLetterRestsInTheDipOfRampsOneAndTwo) {
    RampList ramps = buildRampGrid();
    std::srand(2340332421u);
    BoxList boxes;
    boxes.push_back(std::make_unique<Box>(physics_test::kSpawn, physics_test::kMailSize, &ramps));
    for (int r = GetParam().firstRamp; r < GetParam().firstRamp + 6; ++r) {
        ramps[static_cast<std::size_t>(r)]->setActive(true);
    }
    const Box& letter = *boxes[0];
    ASSERT_EQ(letter.position.x, -200.0f);
    ASSERT_EQ(letter.kind, 0);

    // Ramp 1 falls to (-149, 112), ramp 2 rises from (-151, 112): they cross at (-150, 113).
    const float lowerEnds = ramps[1]->end.y;
    int frame = 0;
    for (; frame < kMostFrames; ++frame) {
        stepPhysics(boxes, GetParam().dt);
        ASSERT_GE(lowestCorner(letter), lowerEnds) << "through the dip at frame " << frame;
    }
    EXPECT_TRUE(letter.touchingRamp);
    EXPECT_TRUE(still(letter));
    EXPECT_GT(letter.position.x, -226.0f);
    EXPECT_LT(letter.position.x, -74.0f);
}

INSTANTIATE_TEST_SUITE_P(Reports, SeededDipTest,
                         ::testing::Values(SeededCase{"Ramps0To5", 0, kFrameTime},
                                           SeededCase{"Ramps1To6", 1, kFrameTime},
                                           SeededCase{"Ramps0To5LongFrames", 0, 0.03f}),
                         [](const ::testing::TestParamInfo<SeededCase>& info) {
                             return std::string(info.param.name);
                         });

// Plain draws from mt19937, whose sequence the standard fixes (the distributions it leaves
// to each library).
class Draws {
public:
    explicit Draws(std::uint32_t seed) : rng_(seed) {}
    float between(float low, float high) {
        const float unit = static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
        return low + (high - low) * unit;
    }

private:
    std::mt19937 rng_;
};

// How a piece is let go above a dip, relative to where the two ramps cross.
struct Drop {
    float across;   // of the centre from the crossing
    float degrees;  // turned counter-clockwise
    float spin;     // radians a second, counter-clockwise
    Point3 velocity;
    float dt;
    int kind;

    Drop mirrored() const {
        return Drop{-across, -degrees, -spin, Point3{-velocity.x, velocity.y, 0.0f}, dt, kind};
    }
};

std::string describe(const Drop& d) {
    std::ostringstream os;
    os << "across " << d.across << ", " << d.degrees << " degrees, spin " << d.spin
       << ", velocity (" << d.velocity.x << ", " << d.velocity.y << "), dt " << d.dt;
    return os.str();
}

// Distance of p above the ramp's line (negative below).
float above(const Line& ramp, const Point3& p) {
    return cross2(ramp.start, ramp.end, p) / std::sqrt(lengthSquared(ramp.end - ramp.start));
}

// Places the body as the drop says, at the lowest height (in whole units) at which every
// corner clears both ramps by at least 3 units, with each corner moving as the body turns.
void letGo(Box& box, const Drop& drop, const Point3& crossing, const Line& left,
           const Line& right) {
    box.kind = drop.kind;
    for (float height = 10.0f;; height += 1.0f) {
        const Point3 centre{crossing.x + drop.across, crossing.y + height, 0.0f};
        physics_test::placeBox(box, centre, drop.degrees);
        bool clear = true;
        for (BodyPoint& corner : box.corners) {
            const Point3 arm = corner.position - centre;
            corner.velocity = Point3{drop.velocity.x - drop.spin * arm.y,
                                     drop.velocity.y + drop.spin * arm.x, 0.0f};
            clear = clear && above(left, corner.position) >= 3.0f &&
                    above(right, corner.position) >= 3.0f;
        }
        if (clear) {
            return;
        }
    }
}

// Runs the drop until the body has lain still on the ramps for a while, has clearly left the
// dip, or the frames run out; true when it ends with no corner below the ramps' lower ends.
bool staysInDip(const RampList& ramps, const Line& left, const Line& right, const Drop& drop) {
    BoxList boxes;
    boxes.push_back(std::make_unique<Box>(physics_test::kSpawn, physics_test::kMailSize, &ramps));
    Box& box = *boxes[0];
    const Point3 crossing{left.end.x - 1.0f, left.end.y + 1.0f, 0.0f};
    letGo(box, drop, crossing, left, right);
    const float lowerEnds = std::min(left.end.y, right.start.y);
    int stillFrames = 0;
    for (int frame = 0; frame < kMostFrames && stillFrames < 30; ++frame) {
        stepPhysics(boxes, drop.dt);
        if (box.position.y < lowerEnds - 40.0f) {
            break;
        }
        stillFrames = box.touchingRamp && still(box) ? stillFrames + 1 : 0;
    }
    return lowestCorner(box) >= lowerEnds;
}

// Switched on for a dip: its own two ramps, or its whole row.
enum class Around { Alone, WholeRow };

class DipDropTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ensureGLContext(); }
};

// Pieces of each kind let go gently over every dip of the row, at a spread of places, angles,
// spins, speeds and frame times, each drop also in its mirror image; none may end below.
TEST_P(DipDropTest, EveryDropRestsInTheDip) {
    constexpr int kDropsPerDip = 60;
    const int row = GetParam();
    Draws draws(static_cast<std::uint32_t>(1000 + row));
    int drops = 0;
    int fell = 0;
    std::string firstFalls;
    for (int column = 0; column + 1 < kRampGridColumns; ++column) {
        for (const Around around : {Around::Alone, Around::WholeRow}) {
            RampList ramps = buildRampGrid();
            const auto inRow = [&ramps, row](int c) -> Line& {
                return *ramps[static_cast<std::size_t>(row) * kRampGridColumns +
                              static_cast<std::size_t>(c)];
            };
            const Line& left = inRow(column);
            const Line& right = inRow(column + 1);
            if (!left.descending || right.descending) {
                continue;  // a peak, not a dip
            }
            for (int c = 0; c < kRampGridColumns; ++c) {
                inRow(c).setActive(around == Around::WholeRow || c == column || c == column + 1);
            }
            for (int n = 0; n < kDropsPerDip; ++n) {
                const float dt = n % 4 == 3   ? 0.03f
                                 : n % 4 == 2 ? draws.between(0.001f, 0.03f)
                                              : kFrameTime;
                const Drop drop{
                    draws.between(0.0f, 30.0f),
                    draws.between(-90.0f, 90.0f),
                    draws.between(-3.0f, 3.0f),
                    Point3{draws.between(-40.0f, 40.0f), draws.between(-80.0f, 0.0f), 0.0f},
                    dt,
                    n % 3};
                for (const Drop& d : {drop, drop.mirrored()}) {
                    ++drops;
                    if (!staysInDip(ramps, left, right, d)) {
                        if (++fell <= 5) {
                            firstFalls += "\n  ramps " + std::to_string(column) + " and " +
                                          std::to_string(column + 1) +
                                          (around == Around::Alone ? " alone: " : " in the row: ") +
                                          describe(d);
                        }
                    }
                }
            }
        }
    }
    EXPECT_GE(drops, 720);
    EXPECT_EQ(fell, 0) << fell << " of " << drops
                       << " drops ended below the dip, first:" << firstFalls;
}

INSTANTIATE_TEST_SUITE_P(Rows, DipDropTest, ::testing::Range(0, kRampGridRows));

}  // namespace
