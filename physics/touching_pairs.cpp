#include "physics/touching_pairs.h"

#include <algorithm>
#include <numeric>

#include "physics/contact_bounds.h"

std::vector<std::uint64_t> touchingPairs(const BoxList& boxes) {
    const std::size_t n = boxes.size();
    std::vector<Bounds> bounds(n);
    // Every point a body is tested against is a corner of another body: the field is the
    // bounds of them all.
    Bounds field{0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < n; ++i) {
        const Bounds own = cornerBounds(boxes[i]->corners);
        field = i == 0 ? own
                       : Bounds{std::min(field.minX, own.minX), std::min(field.minY, own.minY),
                                std::max(field.maxX, own.maxX), std::max(field.maxY, own.maxY)};
    }
    for (std::size_t i = 0; i < n; ++i) {
        bounds[i] = contactBounds(boxes[i]->corners, field);
    }
    // Sweep along x: after sorting by left edge, a box can only meet those after it whose
    // left edge is not past its right edge.
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&bounds](std::uint32_t a, std::uint32_t b) {
        return bounds[a].minX < bounds[b].minX;
    });
    std::vector<std::uint64_t> pairs;
    for (std::size_t a = 0; a < n; ++a) {
        const std::uint32_t i = order[a];
        const Bounds& bi = bounds[i];
        for (std::size_t b = a + 1; b < n; ++b) {
            const std::uint32_t j = order[b];
            const Bounds& bj = bounds[j];
            if (bj.minX > bi.maxX) {
                break;
            }
            if (bj.minY <= bi.maxY && bi.minY <= bj.maxY) {
                pairs.push_back(i < j ? std::uint64_t{i} << 32 | j : std::uint64_t{j} << 32 | i);
            }
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}
