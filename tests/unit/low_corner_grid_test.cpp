// The grid and the pair finder built on it must find exactly the pairs whose bounds overlap,
// in pair order, whatever the bounds: on cell borders, huge, far away, empty or not numbers.
#include "physics/low_corner_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "physics/touching_pairs.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Every pair i < j whose bounds overlap, i ascending, then j.
std::vector<std::uint64_t> everyOverlap(const std::vector<Bounds>& bounds) {
    std::vector<std::uint64_t> pairs;
    for (std::uint32_t i = 0; i < bounds.size(); ++i) {
        for (std::uint32_t j = i + 1; j < bounds.size(); ++j) {
            if (bounds[i].overlaps(bounds[j])) {
                pairs.push_back(std::uint64_t{i} << 32 | j);
            }
        }
    }
    return pairs;
}

// w by h bounds in a lattice whose pitch is their size: neighbours share edges and corners,
// and every edge lies on a cell border of a grid with cells of that size.
std::vector<Bounds> lattice(int columns, int rows, float w, float h) {
    std::vector<Bounds> bounds;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const float x = w * static_cast<float>(c);
            const float y = h * static_cast<float>(r);
            bounds.push_back(Bounds{x, y, x + w, y + h});
        }
    }
    return bounds;
}

// Bounds of many sizes, from points to a tenth of the field, scattered over it.
std::vector<Bounds> scatter(unsigned seed, int count, float field) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> at(-field, field);
    std::uniform_real_distribution<float> size(0.0f, field * 0.1f);
    std::vector<Bounds> bounds;
    for (int i = 0; i < count; ++i) {
        const float x = at(rng);
        const float y = at(rng);
        const float w = i % 7 == 0 ? 0.0f : size(rng);
        bounds.push_back(Bounds{x, y, x + w, y + size(rng)});
    }
    return bounds;
}

struct Scene {
    std::string name;
    std::vector<Bounds> bounds;
};

std::vector<Scene> scenes() {
    std::vector<Scene> all;
    all.push_back({"no boxes", {}});
    all.push_back({"one box", {Bounds{0, 0, 50, 25}}});
    all.push_back({"one box everywhere", {Bounds::everywhere()}});
    all.push_back({"edges and corners touching",
                   {Bounds{0, 0, 50, 25}, Bounds{50, 0, 100, 25}, Bounds{100, 25, 150, 50},
                    Bounds{-50, -25, 0, 0}, Bounds{0, 25.0001f, 50, 50}}});
    all.push_back({"on cell borders", lattice(12, 9, 50.0f, 50.0f)});
    all.push_back({"on cell borders, flat", lattice(20, 6, 50.0f, 25.0f)});
    all.push_back({"all in one spot", std::vector<Bounds>(40, Bounds{10, 10, 60, 35})});
    {
        std::vector<Bounds> b = scatter(3, 150, 300.0f);
        b.insert(b.begin() + 20, Bounds{-5000, -10, 5000, 10});  // huge, across everything
        b.insert(b.begin() + 70, Bounds::everywhere());
        b.push_back(Bounds{-1000, -1000, 1000, 1000});
        all.push_back({"huge boxes among ordinary ones", b});
    }
    {
        std::vector<Bounds> b = scatter(5, 60, 300.0f);
        b.insert(b.begin() + 3, Bounds::nothing());
        b.insert(b.begin() + 9, Bounds{kNaN, 0, 10, 10});
        b.insert(b.begin() + 15, Bounds{kNaN, kNaN, kNaN, kNaN});
        b.insert(b.begin() + 30, Bounds{2e6f, 2e6f, 2e6f + 50, 2e6f + 25});
        b.insert(b.begin() + 31, Bounds{2e6f + 40, 2e6f, 2e6f + 90, 2e6f + 25});
        b.insert(b.begin() + 40, Bounds{-kInf, 0, 0, 1});
        all.push_back({"empty, not numbers, far away, half infinite", b});
    }
    all.push_back(
        {"near the edge of the grid's range",
         {Bounds{999950, 999975, 1e6f, 1e6f}, Bounds{999990, 999990, 1e6f, 1e6f},
          Bounds{-1e6f, -1e6f, -999950, -999975}, Bounds{-999960, -999980, -999900, -999900}}});
    all.push_back({"more cells than the grid keeps", scatter(7, 400, 1e5f)});
    all.push_back({"a crowd", scatter(11, 1000, 300.0f)});
    return all;
}

TEST(PairFinderTest, FindsExactlyTheOverlapsInPairOrder) {
    PairFinder kept;  // as the frame loop keeps it, from one scene to the next
    for (const Scene& scene : scenes()) {
        const std::vector<std::uint64_t> expected = everyOverlap(scene.bounds);
        PairFinder fresh;
        EXPECT_EQ(fresh.find(scene.bounds), expected) << scene.name;
        EXPECT_EQ(kept.find(scene.bounds), expected) << scene.name << ", kept finder";
    }
}

TEST(LowCornerGridTest, FindsEveryLaterOverlapOfListedBounds) {
    LowCornerGrid grid;
    for (const Scene& scene : scenes()) {
        // The grid holds only bounds near the field.
        std::vector<IndexedBounds> listed;
        for (std::uint32_t i = 0; i < scene.bounds.size(); ++i) {
            const Bounds& b = scene.bounds[i];
            constexpr float kFar = LowCornerGrid::kFarthest;
            if (b.minX >= -kFar && b.minY >= -kFar && b.maxX <= kFar && b.maxY <= kFar) {
                listed.push_back(IndexedBounds{b, i});
            }
        }
        for (const float cell : {1.0f, 25.0f, 50.0f, 1000.0f}) {
            grid.fill(listed, cell);
            // Every box asks, listed or not, in ascending index, as the pair finder asks.
            for (std::uint32_t i = 0; i < scene.bounds.size(); ++i) {
                const Bounds& b = scene.bounds[i];
                std::vector<std::uint32_t> found(listed.size() + 1, 0xdeadbeef);
                found.resize(grid.partnersOf(i, b, found.data()) - found.data());
                std::sort(found.begin(), found.end());
                std::vector<std::uint32_t> expected;
                for (const IndexedBounds& other : listed) {
                    if (other.box > i && b.overlaps(other.bounds)) {
                        expected.push_back(other.box);
                    }
                }
                ASSERT_EQ(found, expected) << scene.name << ", cells of " << cell << ", box " << i;
            }
        }
    }
}

}  // namespace
