/*
 * Checks what a ramp derives from its two end points, how its picture follows slope and state, how
 * points are projected onto it, and how the full grid of ramps is laid out. A Line has its texture
 * as soon as it is built, so the fixture makes sure of a GL context before each test. Pictures are
 * compared by pointer, which relies on the cache handing out the same texture for the same path.
 */
#include "physics/line.h"

#include <gtest/gtest.h>

#include <string>

#include "physics/ramp_grid.h"
#include "physics_test_support.h"
#include "render/texture_cache.h"
#include "support/gl_test_context.h"
#include "support/value_printers.h"

namespace {

using physics_test::operator<<;

class LineTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGLContext(); }

    static const Texture* picture(const char* path) { return TextureCache::acquire(path); }
};

// The centre is the midpoint of the ends, (-301 - 224) / 2 = -262.5 and (112 + 189) / 2 = 150.5,
// and the scale is their distance along each axis, 77. The angle stays 0 although the ramp climbs
// at 45 degrees.
TEST_F(LineTest, RisingRampFillsItsBoundingBox) {
    const Line ramp(Point3{-301, 112, 0}, Point3{-224, 189, 0});
    EXPECT_EQ(ramp.position, (Point3{-262.5f, 150.5f, 0.0f}));
    EXPECT_EQ(ramp.scale, (Point3{77.0f, 77.0f, 1.0f}));
    EXPECT_EQ(ramp.angle, 0.0f);
    EXPECT_NEAR(ramp.direction.x, 0.70710677f, 1e-6f);
    EXPECT_NEAR(ramp.direction.y, 0.70710677f, 1e-6f);
    EXPECT_FALSE(ramp.descending);
    EXPECT_FALSE(ramp.active);
    EXPECT_EQ(ramp.texture, picture("./img/ramp2.png"));
}

struct PictureCase {
    const char* name;
    Point3 start, end;
    bool descending;
    const char* off;
    const char* on;
};

// Takes only the parameter interface, because TestWithParam would bring in a second Test base next
// to the one from LineTest.
class LinePictureTest : public LineTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(LinePictureTest, ShowsPictureOfDirectionAndState) {
    const PictureCase& c = GetParam();
    Line ramp(c.start, c.end);
    EXPECT_EQ(ramp.descending, c.descending);
    EXPECT_EQ(ramp.texture, picture(c.off));
    ramp.setActive(true);
    EXPECT_TRUE(ramp.active);
    EXPECT_EQ(ramp.texture, picture(c.on));
    // Switching on twice must leave the ramp on; a setActive that toggled would show the off
    // picture here.
    ramp.setActive(true);
    EXPECT_EQ(ramp.texture, picture(c.on));
    ramp.setActive(false);
    EXPECT_FALSE(ramp.active);
    EXPECT_EQ(ramp.texture, picture(c.off));
}

// Only an end lower than the start counts as descending, so the level ramp shares its pictures
// with the rising one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinePictureTest,
    ::testing::Values(
        PictureCase{"Falling",
                    {-226, 189, 0},
                    {-149, 112, 0},
                    true,
                    "./img/ramp1.png",
                    "./img/ramp1on.png"},
        PictureCase{"Rising",
                    {-301, 112, 0},
                    {-224, 189, 0},
                    false,
                    "./img/ramp2.png",
                    "./img/ramp2on.png"},
        PictureCase{
            "Level", {0, 50, 0}, {40, 50, 0}, false, "./img/ramp2.png", "./img/ramp2on.png"}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

TEST_F(LineTest, LevelRampHasNoHeight) {
    const Line ramp(Point3{0, 50, 0}, Point3{40, 50, 0});
    EXPECT_EQ(ramp.scale.x, 40.0f);
    EXPECT_EQ(ramp.scale.y, 0.0f);
    EXPECT_EQ(ramp.direction.x, 1.0f);
    EXPECT_EQ(ramp.direction.y, 0.0f);
}

struct ProjectCase {
    const char* name;
    Point3 p, want;
};

class LineProjectTest : public LineTest, public ::testing::WithParamInterface<ProjectCase> {};

// The point's offset from the start is measured along the unit direction. For (6, 2) that is 8 /
// 1.41421 = 5.657, which leads to (4, 4). The tolerance is there because the direction is not
// exact in float, and points past either end are not pulled back to it.
TEST_P(LineProjectTest, MovesPointOntoInfiniteLine) {
    const Line ramp(Point3{0, 0, 0}, Point3{10, 10, 0});
    Point3 p = GetParam().p;
    ramp.projectPoint(p);
    EXPECT_NEAR(p.x, GetParam().want.x, 1e-5f);
    EXPECT_NEAR(p.y, GetParam().want.y, 1e-5f);
    EXPECT_EQ(p.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineProjectTest,
                         ::testing::Values(ProjectCase{"Below", {6, 2, 0}, {4, 4, 0}},
                                           ProjectCase{"OnLineBeyondEnd", {20, 20, 0}, {20, 20, 0}},
                                           ProjectCase{"BeyondStart", {-4, -2, 0}, {-3, -3, 0}}),
                         [](const ::testing::TestParamInfo<ProjectCase>& info) {
                             return info.param.name;
                         });

// With no length to divide by, the direction must be zero and not NaN. Projecting along it would
// drop the point onto the start at (5, 5), so staying at (1, 2) shows that such a ramp is left
// out.
TEST_F(LineTest, CoincidentEndsHaveNoDirectionAndLeavePointsAlone) {
    const Line ramp(Point3{5, 5, 0}, Point3{5, 5, 0});
    EXPECT_EQ(ramp.direction, (Point3{0.0f, 0.0f, 0.0f}));
    Point3 p{1, 2, 0};
    ramp.projectPoint(p);
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.y, 2.0f);
}

TEST_F(LineTest, GridHasFortySwitchedOffRampsInCheckerboard) {
    const RampList ramps = buildRampGrid();
    // Ends the test on a wrong size, since the loop below indexes the list without checks.
    ASSERT_EQ(ramps.size(), 40u);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 8; ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
            // Ramps are stored row by row from the top. Row 2, column 3 is index 19, with x = -301
            // + 225 = -76 and y = 112 - 150 = -38; 2 + 3 is odd, so it falls from 39 to -38. Cells
            // are 75 apart but ramps 77 wide, so neighbours overlap by 2.
            const Line& ramp = *ramps[(static_cast<std::size_t>(row) * 8) + column];
            const float x = -301.0f + 75.0f * static_cast<float>(column);
            const float y = 112.0f - 75.0f * static_cast<float>(row);
            EXPECT_FALSE(ramp.active);
            EXPECT_EQ(ramp.start.x, x);
            EXPECT_EQ(ramp.end.x, x + 77.0f);
            const bool rising = (row + column) % 2 == 0;
            EXPECT_EQ(ramp.start.y, rising ? y : y + 77.0f);
            EXPECT_EQ(ramp.end.y, rising ? y + 77.0f : y);
            EXPECT_EQ(ramp.descending, !rising);
        }
    }
    // The first two cells of the top row, as the field shows them.
    EXPECT_EQ(ramps[0]->position.x, -262.5f);
    EXPECT_EQ(ramps[0]->position.y, 150.5f);
    EXPECT_EQ(ramps[1]->start.x, -226.0f);
    EXPECT_EQ(ramps[1]->start.y, 189.0f);
    EXPECT_EQ(ramps[1]->end.x, -149.0f);
    EXPECT_EQ(ramps[1]->end.y, 112.0f);
}

}  // namespace
