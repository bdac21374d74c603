#pragma once

#include <optional>
#include <vector>

#include "render/sprite.h"

// A rectangle of window pixels, from x0, y0 up to but not including x1, y1.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool overlaps(const PixelRect& other) const {
        return !empty() && !other.empty() && x0 < other.x1 && other.x0 < x1 && y0 < other.y1 &&
               other.y0 < y1;
    }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
};

// The window pixels a plain sprite can touch when drawn under these matrices (column-major,
// as GL keeps them) into this viewport, with a pixel to spare on every side; empty when it
// draws nothing. None when that cannot be told: a display list of its own, or a point behind
// the eye.
std::optional<PixelRect> spritePixels(const Sprite& sprite, const float (&projection)[16],
                                      const float (&modelview)[16], const int (&viewport)[4]);

// Rectangles none of which overlaps another: a new one that overlaps some is merged with
// them into the rectangle around all, so that each pixel in them lies in exactly one.
class PixelRegion {
public:
    void add(const PixelRect& rect);
    const std::vector<PixelRect>& rects() const { return rects_; }
    long area() const;

private:
    std::vector<PixelRect> rects_;
};
