/*
 * Bounds the window pixels a sprite can touch by carrying the corners of its quad through the
 * chain of matrices the GL applies, and gathers such rectangles into a set without overlaps.
 * spritePixels makes no GL calls: matrices and viewport come from the caller and must be those in
 * force when the sprite is drawn. No value means the extent is unknown, while an empty rectangle
 * means nothing shows, and PixelRegion::add skips the latter.
 */
#include "render/pixel_rect.h"

#include <algorithm>
#include <cmath>

#include "render/texture.h"

namespace {

// Far enough out for the difference between these sums in double and the GL's own in float,
// and for a filtered picture's last texel.
constexpr int kSpare = 2;

struct Matrix {
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // column-major

    static Matrix from(const float (&values)[16]) {
        Matrix out;
        std::copy(std::begin(values), std::end(values), std::begin(out.m));
        return out;
    }
    // The product applies b to a point first, then this matrix, so a chain of calls reads in the
    // order of the GL calls it mirrors.
    Matrix times(const Matrix& b) const {
        Matrix out;
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                double sum = 0.0;
                for (int k = 0; k < 4; ++k) {
                    sum += m[k * 4 + row] * b.m[column * 4 + k];
                }
                out.m[column * 4 + row] = sum;
            }
        }
        return out;
    }
};

Matrix translation(const Point3& p) {
    Matrix out;
    out.m[12] = p.x;
    out.m[13] = p.y;
    out.m[14] = p.z;
    return out;
}

// Counter-clockwise about z, as glRotatef turns: 90 degrees takes (1, 0) to (0, 1).
Matrix turn(float degrees) {
    const double radians = static_cast<double>(degrees) * M_PI / 180.0;
    Matrix out;
    out.m[0] = std::cos(radians);
    out.m[1] = std::sin(radians);
    out.m[4] = -std::sin(radians);
    out.m[5] = std::cos(radians);
    return out;
}

Matrix stretch(const Point3& s) {
    Matrix out;
    out.m[0] = s.x;
    out.m[5] = s.y;
    out.m[10] = s.z;
    return out;
}

}  // namespace

std::optional<PixelRect> spritePixels(const Sprite& sprite, const float (&projection)[16],
                                      const float (&modelview)[16], const int (&viewport)[4]) {
    // Tested before the display list, since such a sprite draws nothing whatever list it holds.
    if (sprite.pictureFailed() && sprite.standIn.shape == StandIn::Shape::nothing) {
        return PixelRect{};
    }
    // The stand-in bars lie within the unit quad too.
    if (sprite.displayList != unitQuadList || unitQuadList == 0) {
        return std::nullopt;
    }
    // As Sprite::applyTransform multiplies it in.
    const Matrix whole = Matrix::from(projection)
                             .times(Matrix::from(modelview))
                             .times(translation(sprite.position))
                             .times(turn(sprite.angle))
                             .times(translation(sprite.pivot))
                             .times(stretch(sprite.scale));
    double left = HUGE_VAL;
    double right = -HUGE_VAL;
    double bottom = HUGE_VAL;
    double top = -HUGE_VAL;
    for (const double x : {-0.5, 0.5}) {
        for (const double y : {-0.5, 0.5}) {
            const double* m = whole.m;
            // The quad lies at z = 0, so the third column drops out.
            const double w = m[3] * x + m[7] * y + m[15];
            // Dividing by a w of zero or less would give a meaningless corner; the negated test
            // turns away NaN too.
            if (!(w > 0.0)) {
                return std::nullopt;
            }
            const double nx = (m[0] * x + m[4] * y + m[12]) / w;
            const double ny = (m[1] * x + m[5] * y + m[13]) / w;
            // From -1..1 to window pixels: nx = 0.5 in a viewport 800 wide starting at 0 gives
            // 600.
            const double px = viewport[0] + (nx + 1.0) * 0.5 * viewport[2];
            const double py = viewport[1] + (ny + 1.0) * 0.5 * viewport[3];
            left = std::min(left, px);
            right = std::max(right, px);
            bottom = std::min(bottom, py);
            top = std::max(top, py);
        }
    }
    // Clipped to the viewport, which also keeps the numbers within an int.
    const double x0 = std::max(std::floor(left) - kSpare, static_cast<double>(viewport[0]));
    const double y0 = std::max(std::floor(bottom) - kSpare, static_cast<double>(viewport[1]));
    const double x1 =
        std::min(std::ceil(right) + kSpare, static_cast<double>(viewport[0] + viewport[2]));
    const double y1 =
        std::min(std::ceil(top) + kSpare, static_cast<double>(viewport[1] + viewport[3]));
    // A sprite wholly outside ends up reversed: one starting at 900 beside a viewport ending at
    // 800 gives x0 = 898, x1 = 800.
    if (!(x1 > x0 && y1 > y0)) {
        return PixelRect{};
    }
    return PixelRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                     static_cast<int>(y1)};
}

void PixelRegion::add(const PixelRect& rect) {
    if (rect.empty()) {
        return;
    }
    PixelRect grown = rect;
    bool merged = true;
    // Each merge restarts the search, as the grown rectangle may reach ones already passed. With
    // (0,0,2,2) and (1,4,6,6) held, adding (4,0,5,5) merges with the second into (1,0,6,6), which
    // now overlaps the first and ends as (0,0,6,6).
    while (merged) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            if (it->overlaps(grown)) {
                grown = {std::min(grown.x0, it->x0), std::min(grown.y0, it->y0),
                         std::max(grown.x1, it->x1), std::max(grown.y1, it->y1)};
                rects_.erase(it);
                merged = true;
                // The erase invalidated the iterator, so the loop can't go on from it.
                break;
            }
        }
    }
    rects_.push_back(grown);
}

// A plain sum counts no pixel twice, because add keeps the rectangles disjoint.
long PixelRegion::area() const {
    long sum = 0;
    for (const PixelRect& rect : rects_) {
        sum += rect.area();
    }
    return sum;
}
