#include "physics/ramp_dip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "physics/ramp_grid.h"
#include "physics_test_support.h"

namespace {

using physics_test::operator<<;

// Of all pairs of the field's ramps, exactly the neighbours of a row that fall, then rise,
// make a dip, whichever is given first; peaks, and ramps crossing the one below, do not.
TEST(RampDipTest, OnTheFieldOnlyTheRowsFallingThenRisingNeighboursMakeDips) {
    const RampList ramps = buildRampGrid();
    int dips = 0;
    for (std::size_t i = 0; i < ramps.size(); ++i) {
        for (std::size_t j = 0; j < ramps.size(); ++j) {
            const std::size_t low = std::min(i, j);
            const bool neighbours =
                i / kRampGridColumns == j / kRampGridColumns && std::max(i, j) == low + 1;
            const bool dip = neighbours && ramps[low]->descending && !ramps[low + 1]->descending;
            EXPECT_EQ(formsDip(*ramps[i], *ramps[j]), dip) << "ramps " << i << " and " << j;
            dips += dip && i < j ? 1 : 0;
        }
    }
    EXPECT_EQ(dips, 17);  // 3 in each of rows 0, 2 and 4; 4 in rows 1 and 3
}

struct PairCase {
    const char* name;
    Point3 aStart, aEnd, bStart, bEnd;
    bool dip;
};

class RampDipPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(RampDipPairTest, DipWhenTheyCrossAndBothRiseFromTheCrossing) {
    const PairCase& c = GetParam();
    const Line a(c.aStart, c.aEnd);
    const Line b(c.bStart, c.bEnd);
    EXPECT_EQ(formsDip(a, b), c.dip);
    EXPECT_EQ(formsDip(b, a), c.dip);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, RampDipPairTest,
    ::testing::Values(
        PairCase{"CrossingNearTheLowerEnds", {0, 10, 0}, {10, 0, 0}, {8, 0, 0}, {20, 12, 0}, true},
        PairCase{"CrossingInTheMiddles", {0, 10, 0}, {10, 0, 0}, {0, 0, 0}, {10, 10, 0}, false},
        PairCase{"Peak", {0, 0, 0}, {10, 10, 0}, {8, 10, 0}, {18, 0, 0}, false},
        PairCase{"LowerEndsApart", {0, 10, 0}, {10, 0, 0}, {11, 0, 0}, {21, 10, 0}, false},
        PairCase{"OverTheOneBelow", {0, 0, 0}, {10, 10, 0}, {0, 2, 0}, {10, -8, 0}, false},
        PairCase{"Parallel", {0, 10, 0}, {10, 0, 0}, {0, 11, 0}, {10, 1, 0}, false}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

}  // namespace
