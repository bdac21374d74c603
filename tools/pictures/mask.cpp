/*
 * Converts outlines into grids of pixel coverage and combines those grids. Masks are placed in
 * canvas coordinates, so two with different rectangles can be combined directly, pixels outside a
 * mask counting as uncovered. Shapes enter through the scan converter, which sums thin horizontal
 * spans into coverage. The combining, blurring and growing operations each build a new mask and
 * leave their source unchanged.
 */
#include "tools/pictures/mask.h"

#include <algorithm>
#include <cmath>

namespace pictures {
namespace {

constexpr int kSubScanlines = 16;

// A non-horizontal side stored with y0 < y1. `winding` keeps its original direction: 1 if the
// contour ran towards larger y, -1 if it ran back.
struct Edge {
    float x0, y0, x1, y1;
    int winding;
};

// Where an edge meets a sub-scanline, with x measured from the mask's left border.
struct Crossing {
    float x;
    int winding;
};

// Adds `weight` to the pixels covered by [a, b) of one sub-scanline, with partial ends.
// `delta` is a running-sum buffer for the fully covered middle, `row` takes the ends.
void addSpan(std::vector<float>& row, std::vector<float>& delta, float a, float b, float weight) {
    const int width = static_cast<int>(row.size());
    a = std::clamp(a, 0.0f, static_cast<float>(width));
    b = std::clamp(b, 0.0f, static_cast<float>(width));
    if (b <= a) {
        return;
    }
    // Example: the span 1.25 to 3.5 adds 0.75 of the weight to row[1] and 0.5 to row[3], while
    // delta turns on at 2 and off at 3, so the running sum fills pixel 2. Long spans therefore
    // cost no more than short ones.
    const int ia = static_cast<int>(a);
    const int ib = static_cast<int>(b);
    if (ia == ib) {
        row[ia] += (b - a) * weight;
        return;
    }
    row[ia] += (static_cast<float>(ia + 1) - a) * weight;
    delta[ia + 1] += weight;
    delta[ib] -= weight;
    // A span ending exactly at the right border has no partial last pixel, and row[width] would be
    // out of bounds. `delta` has one extra element for this case.
    if (ib < width) {
        row[ib] += (b - static_cast<float>(ib)) * weight;
    }
}

}  // namespace

// Negative sizes become zero, so callers can pass the difference of borders that do not overlap
// and get an empty mask. `cells_` is sized from the clamped members, which relies on their being
// declared before it.
Mask::Mask(int x0, int y0, int width, int height)
    : x0_(x0),
      y0_(y0),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cells_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0.0f) {}

// Unlike cell(), this is bounds-checked, which lets the filters below read past the border freely.
float Mask::at(int x, int y) const {
    if (x < x0_ || y < y0_ || x >= x0_ + width_ || y >= y0_ + height_) {
        return 0;
    }
    return cells_[(y - y0_) * width_ + (x - x0_)];
}

Mask Mask::intersected(const Mask& other) const {
    const int left = std::max(x0_, other.x0_);
    const int top = std::max(y0_, other.y0_);
    const int right = std::min(x0_ + width_, other.x0_ + other.width_);
    const int bottom = std::min(y0_ + height_, other.y0_ + other.height_);
    Mask out(left, top, right - left, bottom - top);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            out.cell(x, y) = at(x, y) * other.at(x, y);
        }
    }
    return out;
}

// Keeps this mask's rectangle. Where `other` has no pixels the factor is 1, and coverage 0.8 under
// 0.25 becomes 0.6.
Mask Mask::without(const Mask& other) const {
    Mask out = *this;
    for (int y = y0_; y < y0_ + height_; ++y) {
        for (int x = x0_; x < x0_ + width_; ++x) {
            out.cell(x, y) *= 1.0f - other.at(x, y);
        }
    }
    return out;
}

Mask Mask::blurred(float radius, int canvasWidth, int canvasHeight) const {
    // Each of the three passes spreads coverage by `box` pixels, hence the growth by three times
    // that. Radius 4 gives a window of 9 pixels and a margin of 12.
    const int box = std::max(1, static_cast<int>(std::lround(radius)));
    const int grow = box * 3;
    const int left = std::max(0, x0_ - grow);
    const int top = std::max(0, y0_ - grow);
    const int right = std::min(canvasWidth, x0_ + width_ + grow);
    const int bottom = std::min(canvasHeight, y0_ + height_ + grow);
    Mask out(left, top, right - left, bottom - top);
    if (out.empty()) {
        return out;
    }
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            out.cell(x, y) = at(x, y);
        }
    }
    // Three box passes each way approximate a gaussian.
    std::vector<float> line;
    // Blurs rows or columns in place. Each line is copied first because the window still needs the
    // old values of pixels already overwritten.
    auto pass = [&](bool horizontal) {
        const int count = horizontal ? out.width_ : out.height_;
        const int lines = horizontal ? out.height_ : out.width_;
        line.resize(count);
        for (int l = 0; l < lines; ++l) {
            auto ref = [&](int i) -> float& {
                return horizontal ? out.cells_[l * out.width_ + i] : out.cells_[i * out.width_ + l];
            };
            for (int i = 0; i < count; ++i) {
                line[i] = ref(i);
            }
            float sum = 0;
            for (int i = -box; i <= box; ++i) {
                sum += (i >= 0 && i < count) ? line[i] : 0.0f;
            }
            for (int i = 0; i < count; ++i) {
                // The divisor stays at the full window size near the borders, so pixels beyond
                // them count as zero. Sliding the sum by one pixel in and one out makes the cost
                // independent of the radius.
                ref(i) = sum / static_cast<float>(2 * box + 1);
                const int leaving = i - box;
                const int entering = i + box + 1;
                sum -= (leaving >= 0) ? line[leaving] : 0.0f;
                sum += (entering < count) ? line[entering] : 0.0f;
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    return out;
}

Mask Mask::dilated(float radius, int canvasWidth, int canvasHeight) const {
    const int reach = static_cast<int>(std::ceil(radius)) + 1;
    const int left = std::max(0, x0_ - reach);
    const int top = std::max(0, y0_ - reach);
    const int right = std::min(canvasWidth, x0_ + width_ + reach);
    const int bottom = std::min(canvasHeight, y0_ + height_ + reach);
    Mask out(left, top, right - left, bottom - top);
    // Each brush offset weighted by how much of its pixel lies inside the round brush.
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> taps;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // The half pixel softens the brush rim. For radius 2, offset (1, 1) has weight 1, (2,
            // 0) has 0.5 and (2, 1) about 0.26.
            const float weight = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
            if (weight > 0) {
                taps.push_back({dx, dy, weight});
            }
        }
    }
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            float best = 0;
            for (const Tap& tap : taps) {
                // The maximum, not the sum, keeps coverage within 0..1 where brush positions
                // overlap.
                best = std::max(best, at(x + tap.dx, y + tap.dy) * tap.weight);
            }
            out.cell(x, y) = best;
        }
    }
    return out;
}

// Finds the bounding box, sorts the edges by their top, then sweeps downwards with a list of
// active edges. On each sub-scanline the sorted crossings are paired into spans by the shape's
// fill rule.
Mask rasterise(const Shape& shape, int canvasWidth, int canvasHeight) {
    std::vector<Edge> edges;
    float minX = 1e30f;
    float minY = 1e30f;
    float maxX = -1e30f;
    float maxY = -1e30f;
    for (const Contour& contour : shape.contours) {
        const size_t n = contour.size();
        // Contours with fewer than three points enclose nothing and are skipped. The modulo below
        // closes the contour back to its first point.
        for (size_t i = 0; i < n && n > 2; ++i) {
            const Vec2 p = contour[i];
            const Vec2 q = contour[(i + 1) % n];
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
            // Horizontal sides produce no crossings and would divide by zero in the interpolation,
            // but they still count towards the bounds.
            if (p.y == q.y) {
                continue;
            }
            if (p.y < q.y) {
                edges.push_back({p.x, p.y, q.x, q.y, 1});
            } else {
                edges.push_back({q.x, q.y, p.x, p.y, -1});
            }
        }
    }
    if (edges.empty()) {
        return {};
    }
    const int left = std::max(0, static_cast<int>(std::floor(minX)));
    const int top = std::max(0, static_cast<int>(std::floor(minY)));
    const int right = std::min(canvasWidth, static_cast<int>(std::ceil(maxX)) + 1);
    const int bottom = std::min(canvasHeight, static_cast<int>(std::ceil(maxY)) + 1);
    Mask out(left, top, right - left, bottom - top);
    if (out.empty()) {
        return out;
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    std::vector<float> row(out.width());
    std::vector<float> delta(out.width() + 1);
    // These pointers stay valid because `edges` is not changed after the sort.
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    size_t nextEdge = 0;
    const float weight = 1.0f / kSubScanlines;
    for (int y = top; y < bottom; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        std::fill(delta.begin(), delta.end(), 0.0f);
        for (int s = 0; s < kSubScanlines; ++s) {
            // Samples the middle of each sub-scanline: y + 1/32, y + 3/32 and so on.
            const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) * weight;
            while (nextEdge < edges.size() && edges[nextEdge].y0 <= sy) {
                active.push_back(&edges[nextEdge++]);
            }
            // An edge covers y0 <= sy < y1, so a corner shared by two edges running on downwards
            // is counted once.
            active.erase(std::remove_if(active.begin(), active.end(),
                                        [sy](const Edge* e) { return e->y1 <= sy; }),
                         active.end());
            crossings.clear();
            for (const Edge* e : active) {
                if (e->y0 <= sy && sy < e->y1) {
                    const float t = (sy - e->y0) / (e->y1 - e->y0);
                    crossings.push_back(
                        {e->x0 + (e->x1 - e->x0) * t - static_cast<float>(left), e->winding});
                }
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                // For two nested contours of the same direction, the winding reaches 2 inside the
                // inner one: the non-zero rule fills it, even-odd leaves a hole.
                winding += shape.evenOdd ? 1 : crossings[i].winding;
                const bool inside = shape.evenOdd ? (winding % 2) != 0 : winding != 0;
                if (inside) {
                    addSpan(row, delta, crossings[i].x, crossings[i + 1].x, weight);
                }
            }
        }
        float running = 0;
        for (int x = 0; x < out.width(); ++x) {
            running += delta[x];
            // Sixteen full spans add up to 1, and the cap absorbs rounding above that.
            out.cell(left + x, y) = std::min(1.0f, row[x] + running);
        }
    }
    return out;
}

}  // namespace pictures
