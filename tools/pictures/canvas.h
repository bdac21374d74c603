// A picture being drawn: premultiplied RGBA floats, top row first.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/pictures/geometry.h"
#include "tools/pictures/mask.h"
#include "tools/pictures/paint.h"

namespace pictures {

class Canvas {
public:
    Canvas(int width, int height, Color background);

    int width() const { return width_; }
    int height() const { return height_; }

    // Blends the paint over the pixels the mask covers ("over" compositing).
    void paint(const Mask& mask, const Paint& paint, float opacity = 1.0f);
    void fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    void fill(const Shape& shape, Color color) { fill(shape, solid(color)); }
    // The shape's coverage, ready for intersections, outlines and shadows.
    Mask coverage(const Shape& shape) const { return rasterise(shape, width_, height_); }
    // A soft shadow of the shape, shifted by (dx, dy) pixels.
    void shadow(const Shape& shape, float dx, float dy, float blur, float opacity,
                Color color = Color{0, 0, 0, 1});
    // Scales every pixel's alpha (and colour, which is premultiplied) by the mask,
    // for cutting transparent holes into an overlay.
    void erase(const Mask& mask);

    // Straight RGBA bytes, top row first.
    std::vector<std::uint8_t> rgba() const;
    // RGB bytes over black (for opaque pictures), top row first.
    std::vector<std::uint8_t> rgb() const;
    Color pixel(int x, int y) const;

private:
    int width_;
    int height_;
    std::vector<Color> pixels_;  // premultiplied
};

}  // namespace pictures
