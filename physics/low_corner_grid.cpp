#include "physics/low_corner_grid.h"

#include <algorithm>

namespace {

constexpr int kMostCells = 256;
// Room for the rounding of the search's left and lower edges.
constexpr float kRoundingRoom = 1.0f;

// Monotonic in v, clamped to the cells (a v that is not a number to the first); without a
// branch, as it runs four times a search.
int cellOf(float v, float origin, float perUnit, int cells) {
    const float at = (v - origin) * perUnit;
    const float last = static_cast<float>(cells - 1);
    const float above = at > 0.0f ? at : 0.0f;
    return static_cast<int>(above < last ? above : last);
}

}  // namespace

void LowCornerGrid::fill(const std::vector<IndexedBounds>& listed, float cell) {
    widest_ = 0.0f;
    tallest_ = 0.0f;
    columns_ = 0;
    rows_ = 0;
    if (listed.empty()) {
        return;
    }
    Bounds corners = Bounds::nothing();
    for (const IndexedBounds& b : listed) {
        corners =
            unite(corners, Bounds{b.bounds.minX, b.bounds.minY, b.bounds.minX, b.bounds.minY});
        widest_ = std::max(widest_, b.bounds.maxX - b.bounds.minX);
        tallest_ = std::max(tallest_, b.bounds.maxY - b.bounds.minY);
    }
    columns_ =
        std::clamp(static_cast<int>((corners.maxX - corners.minX) / cell) + 1, 1, kMostCells);
    rows_ = std::clamp(static_cast<int>((corners.maxY - corners.minY) / cell) + 1, 1, kMostCells);
    originX_ = corners.minX;
    originY_ = corners.minY;
    perUnitX_ = static_cast<float>(columns_) / std::max(corners.maxX - corners.minX, cell);
    perUnitY_ = static_cast<float>(rows_) / std::max(corners.maxY - corners.minY, cell);

    start_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    for (const IndexedBounds& b : listed) {
        ++start_[cellOfCorner(b.bounds) + 1];
    }
    for (std::size_t c = 1; c < start_.size(); ++c) {
        start_[c] += start_[c - 1];
    }
    entries_.resize(listed.size());
    next_.assign(start_.begin(), start_.end() - 1);
    for (const IndexedBounds& b : listed) {
        entries_[next_[cellOfCorner(b.bounds)]++] = b;
    }
    firstAfter_.assign(start_.begin(), start_.end() - 1);
}

std::uint32_t* LowCornerGrid::partnersOf(std::uint32_t i, const Bounds& b, std::uint32_t* out) {
    if (columns_ == 0) {
        return out;
    }
    const int x0 = cellOf(b.minX - (widest_ + kRoundingRoom), originX_, perUnitX_, columns_);
    const int x1 = cellOf(b.maxX, originX_, perUnitX_, columns_);
    const int y0 = cellOf(b.minY - (tallest_ + kRoundingRoom), originY_, perUnitY_, rows_);
    const int y1 = cellOf(b.maxY, originY_, perUnitY_, rows_);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int c = y * columns_ + x;
            // The boxes up to i were done before; each cell is in index order.
            std::uint32_t k = firstAfter_[c];
            while (k < start_[c + 1] && entries_[k].box <= i) {
                ++k;
            }
            firstAfter_[c] = k;
            // Every entry is written; only those that overlap are kept.
            for (; k < start_[c + 1]; ++k) {
                *out = entries_[k].box;
                out += b.overlaps(entries_[k].bounds) ? 1 : 0;
            }
        }
    }
    return out;
}

int LowCornerGrid::cellOfCorner(const Bounds& b) const {
    return cellOf(b.minY, originY_, perUnitY_, rows_) * columns_ +
           cellOf(b.minX, originX_, perUnitX_, columns_);
}
