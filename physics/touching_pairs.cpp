#include "physics/touching_pairs.h"

#include <algorithm>

#include "physics/lowest_bit.h"

void contactBoundsOfEach(const BoxList& boxes, const Bounds& also, std::vector<Bounds>& reach) {
    // The field holds every point a body can be tested against.
    Bounds field = also;
    for (const auto& box : boxes) {
        field = unite(field, cornerBounds(box->corners));
    }
    reach.resize(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        reach[i] = contactBounds(boxes[i]->corners, field);
    }
}

namespace {
bool isNear(const Bounds& b) {
    constexpr float kFar = LowCornerGrid::kFarthest;
    return b.minX >= -kFar && b.minY >= -kFar && b.maxX <= kFar && b.maxY <= kFar;
}
}  // namespace

const std::vector<std::uint64_t>& PairFinder::find(const std::vector<Bounds>& reach) {
    const std::uint32_t n = static_cast<std::uint32_t>(reach.size());
    // Bounds near the field and up to twice the mean size are ordinary and go in the grid;
    // the rest (bodies squashed flat, bounds that reach everywhere) are few and tried against
    // every box.
    double width = 0.0;
    double height = 0.0;
    std::uint32_t near = 0;
    for (const Bounds& b : reach) {
        if (isNear(b)) {
            width += b.maxX - b.minX;
            height += b.maxY - b.minY;
            ++near;
        }
    }
    const float meanWidth = near > 0 ? static_cast<float>(width / near) : 0.0f;
    const float meanHeight = near > 0 ? static_cast<float>(height / near) : 0.0f;
    ordinary_.clear();
    wide_.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        const Bounds& b = reach[i];
        const bool fits = isNear(b) && b.maxX - b.minX <= 2.0f * meanWidth &&
                          b.maxY - b.minY <= 2.0f * meanHeight;
        (fits ? ordinary_ : wide_).push_back(IndexedBounds{b, i});
    }
    // Cells of about twice the mean size: a search then looks at two or three cells across and
    // up, and the few more boxes in a bigger cell cost less than more cells.
    grid_.fill(ordinary_, std::clamp(2.0f * std::max(meanWidth, meanHeight), 8.0f, 1024.0f));

    pairs_.clear();
    partners_.resize(n);
    chosen_.assign((n + 63) / 64, 0);
    std::size_t firstWideAfter = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        const Bounds& b = reach[i];
        std::uint32_t* const first = partners_.data();
        std::uint32_t* last = grid_.partnersOf(i, b, first);
        while (firstWideAfter < wide_.size() && wide_[firstWideAfter].box <= i) {
            ++firstWideAfter;
        }
        for (std::size_t k = firstWideAfter; k < wide_.size(); ++k) {
            *last = wide_[k].box;
            last += b.overlaps(wide_[k].bounds) ? 1 : 0;
        }
        // The partners come from several cells, each in index order. They are put in order by
        // marking each in a set of bits, read out from the lowest: cheaper than a sort.
        std::size_t lowest = chosen_.size();
        std::size_t highest = 0;
        for (const std::uint32_t* j = first; j != last; ++j) {
            chosen_[*j / 64] |= std::uint64_t{1} << (*j % 64);
            lowest = std::min<std::size_t>(lowest, *j / 64);
            highest = std::max<std::size_t>(highest, *j / 64);
        }
        for (std::size_t word = lowest; word <= highest && word < chosen_.size(); ++word) {
            for (std::uint64_t bits = chosen_[word]; bits != 0; bits &= bits - 1) {
                const std::uint64_t j = word * 64 + static_cast<unsigned>(lowestBit(bits));
                pairs_.push_back(std::uint64_t{i} << 32 | j);
            }
            chosen_[word] = 0;
        }
    }
    return pairs_;
}
