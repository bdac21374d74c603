// The ramp table hands each body the switched-on ramps near it: it must never leave out one
// whose box meets the body's bounds, and must keep the ramps' order.
#include "physics/ramp_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "physics/ramp_grid.h"

namespace {

// Bit i stands for entry i of table.on, which holds just the switched-on ramps, and not for ramp i
// of the RampList. i must stay below 64, because shifting a 64-bit value further is undefined.
bool listed(std::uint64_t near, std::size_t i) {
    return ((near >> i) & 1u) != 0;
}

TEST(RampTableTest, GathersTheSwitchedOnRampsInOrderWithTheirBoxes) {
    RampList ramps = buildRampGrid();
    // Switched on out of order, ramp 3 before ramp 0, so the ascending order expected below can
    // only come from the list itself.
    for (const std::size_t i : {3u, 0u, 17u, 39u}) {
        ramps[i]->setActive(true);
    }
    const RampTable table(&ramps);
    ASSERT_EQ(table.on.size(), 4u);
    EXPECT_EQ(table.on[0].ramp, ramps[0].get());
    EXPECT_EQ(table.on[1].ramp, ramps[3].get());
    EXPECT_EQ(table.on[3].ramp, ramps[39].get());
    // Ramp 0 runs from (-301, 112) to (-224, 189).
    EXPECT_EQ(table.on[0].bounds.minX, -301.0f);
    EXPECT_EQ(table.on[0].bounds.maxX, -224.0f);
    EXPECT_EQ(table.on[0].bounds.minY, 112.0f);
    EXPECT_EQ(table.on[0].bounds.maxY, 189.0f);
    EXPECT_TRUE(RampTable(nullptr).on.empty());
}

TEST(RampTableTest, NearHoldsEveryRampWhoseBoxMeetsTheBounds) {
    // The fixed seed repeats the same layouts and bounds on each run, so a failure can be
    // reproduced from the numbers in its message.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> at(-450.0f, 450.0f);
    std::uniform_real_distribution<float> size(0.0f, 120.0f);
    std::uniform_int_distribution<int> coin(0, 1);
    const float inf = std::numeric_limits<float>::infinity();
    int met = 0;
    for (int layout = 0; layout < 50; ++layout) {
        RampList ramps = buildRampGrid();
        for (auto& ramp : ramps) {
            // Layouts 0, 10, 20, 30 and 40 switch the whole grid on; the others switch on about
            // half of it.
            ramp->setActive(coin(rng) == 1 || layout % 10 == 0);
        }
        const RampTable table(&ramps);
        ASSERT_TRUE(table.indexed());
        for (int i = 0; i < 2000; ++i) {
            const float x = at(rng);
            const float y = at(rng);
            Bounds b{x, y, x + size(rng), y + size(rng)};
            if (i % 100 == 0) {
                b = Bounds{-inf, y, inf, y + 1.0f};  // everywhere across
            }
            const std::uint64_t near = table.near(b);
            for (std::size_t e = 0; e < table.on.size(); ++e) {
                // The test goes one way only: near may also name ramps that the bounds miss, but a
                // ramp that they do meet must have its bit set.
                if (b.overlaps(table.on[e].bounds)) {
                    ++met;
                    ASSERT_TRUE(listed(near, e))
                        << "layout " << layout << ", bounds " << i << ", ramp entry " << e;
                }
            }
        }
    }
    // Guards against an empty success: if the random bounds hardly ever met a ramp, the assertion
    // in the loop would prove nothing.
    EXPECT_GT(met, 10000);
    // Bounds that are everywhere meet every ramp.
    RampList ramps = buildRampGrid();
    for (auto& ramp : ramps) {
        ramp->setActive(true);
    }
    const RampTable all(&ramps);
    // Shifting 64 set bits right by 24 leaves the low 40 set, one for each ramp of the grid.
    EXPECT_EQ(all.near(Bounds::everywhere()), ~std::uint64_t{0} >> (64 - 40));
}

TEST(RampTableTest, MoreRampsThanItIndexesAreReadInFull) {
    RampList ramps;
    // 70 entries are more than a 64-bit mask has bits for, so the table must keep them all in on
    // and report that it is not indexed.
    for (int i = 0; i < 70; ++i) {
        const float x = static_cast<float>(i);
        ramps.push_back(std::make_unique<Line>(Point3{x, 0, 0}, Point3{x + 1, 1, 0}));
        ramps.back()->setActive(true);
    }
    const RampTable table(&ramps);
    EXPECT_EQ(table.on.size(), 70u);
    EXPECT_FALSE(table.indexed());
}

bool sameDips(const std::vector<RampTable::Dip>& dips,
              const std::vector<std::pair<std::uint32_t, std::uint32_t>>& want) {
    if (dips.size() != want.size()) {
        return false;
    }
    for (std::size_t i = 0; i < dips.size(); ++i) {
        if (dips[i].first != want[i].first || dips[i].second != want[i].second) {
            return false;
        }
    }
    return true;
}

TEST(RampTableTest, ListsTheDipsOfSwitchedOnRampsByEntryInOrder) {
    RampList ramps = buildRampGrid();
    // The top row, and the first two of the next, which fall, then rise; ramp 8 also crosses
    // ramp 0 above it, which makes no dip.
    for (std::size_t i = 0; i < 10; ++i) {
        ramps[i]->setActive(true);
    }
    EXPECT_TRUE(sameDips(RampTable(&ramps).dips, {{1, 2}, {3, 4}, {5, 6}, {8, 9}}));

    ramps[4]->setActive(false);  // entries after it move down by one
    EXPECT_TRUE(sameDips(RampTable(&ramps).dips, {{1, 2}, {4, 5}, {7, 8}}));
    EXPECT_TRUE(RampTable(nullptr).dips.empty());
}

// Dips are taken over from the table before only when its ramps are on and lie exactly as now.
TEST(RampTableTest, TakesOverDipsOnlyFromATableOfTheSameRamps) {
    RampList ramps = buildRampGrid();
    for (std::size_t i = 0; i < 8; ++i) {
        ramps[i]->setActive(true);
    }
    const RampTable before(&ramps);
    EXPECT_TRUE(sameDips(RampTable(&ramps, &before).dips, {{1, 2}, {3, 4}, {5, 6}}));

    ramps[2]->setActive(false);
    EXPECT_TRUE(sameDips(RampTable(&ramps, &before).dips, {{2, 3}, {4, 5}}));

    // The same boxes on as before, each ramp turned the other way: the dips move by one.
    RampList turned;
    for (const auto& ramp : ramps) {
        turned.push_back(std::make_unique<Line>(Point3{ramp->start.x, ramp->end.y, 0},
                                                Point3{ramp->end.x, ramp->start.y, 0}));
        turned.back()->setActive(ramp->active || ramp.get() == ramps[2].get());
    }
    EXPECT_TRUE(sameDips(RampTable(&turned, &before).dips, {{0, 1}, {2, 3}, {4, 5}, {6, 7}}));
}

TEST(RampTableTest, FindsDipsAmongMoreRampsThanItIndexes) {
    // 35 dips side by side: a ramp falling by 10, then one rising by 10 from just before its
    // lower end; neighbouring dips do not meet.
    RampList ramps;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> want;
    for (int i = 0; i < 35; ++i) {
        const float x = 10.0f * static_cast<float>(i);
        ramps.push_back(std::make_unique<Line>(Point3{x, 10, 0}, Point3{x + 5, 0, 0}));
        ramps.push_back(std::make_unique<Line>(Point3{x + 4, 0, 0}, Point3{x + 9, 10, 0}));
        want.emplace_back(2 * i, 2 * i + 1);
    }
    for (auto& ramp : ramps) {
        ramp->setActive(true);
    }
    const RampTable table(&ramps);
    ASSERT_FALSE(table.indexed());
    EXPECT_TRUE(sameDips(table.dips, want));
}

}  // namespace
