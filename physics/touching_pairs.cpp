#include "physics/touching_pairs.h"

#include <algorithm>
#include <numeric>

namespace {
// Each pair once, as (lower index, higher index), in no particular order: a sweep along x,
// in which a box can only meet the boxes after it whose left edge is not past its right edge.
std::vector<std::uint64_t> sweep(const std::vector<Bounds>& reach) {
    const std::size_t n = reach.size();
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&reach](std::uint32_t a, std::uint32_t b) { return reach[a].minX < reach[b].minX; });
    std::vector<std::uint64_t> found;
    found.reserve(n * 8);
    for (std::size_t a = 0; a < n; ++a) {
        const std::uint32_t i = order[a];
        const Bounds& bi = reach[i];
        for (std::size_t b = a + 1; b < n; ++b) {
            const std::uint32_t j = order[b];
            const Bounds& bj = reach[j];
            if (bj.minX > bi.maxX) {
                break;
            }
            if (bj.minY <= bi.maxY && bi.minY <= bj.maxY) {
                found.push_back(i < j ? std::uint64_t{i} << 32 | j : std::uint64_t{j} << 32 | i);
            }
        }
    }
    return found;
}

// Into pair order by bucketing on the lower index, then sorting each (short) bucket.
std::vector<std::uint64_t> inPairOrder(const std::vector<std::uint64_t>& found, std::size_t n) {
    std::vector<std::uint32_t> start(n + 1, 0);
    for (const std::uint64_t pair : found) {
        ++start[(pair >> 32) + 1];
    }
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    std::vector<std::uint32_t> partner(found.size());
    for (const std::uint64_t pair : found) {
        partner[next[pair >> 32]++] = static_cast<std::uint32_t>(pair);
    }
    std::vector<std::uint64_t> pairs(found.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::sort(partner.begin() + start[i], partner.begin() + start[i + 1]);
        for (std::uint32_t k = start[i]; k < start[i + 1]; ++k) {
            pairs[k] = std::uint64_t{i} << 32 | partner[k];
        }
    }
    return pairs;
}

}  // namespace

std::vector<Bounds> contactBoundsOfEach(const BoxList& boxes, const Bounds& also) {
    // The field holds every point a body can be tested against.
    Bounds field = also;
    for (const auto& box : boxes) {
        field = unite(field, cornerBounds(box->corners));
    }
    std::vector<Bounds> reach(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        reach[i] = contactBounds(boxes[i]->corners, field);
    }
    return reach;
}

std::vector<std::uint64_t> touchingPairs(const std::vector<Bounds>& reach) {
    return inPairOrder(sweep(reach), reach.size());
}
