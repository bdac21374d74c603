// Anti-aliased coverage of a shape over a rectangle of pixels.
#pragma once

#include <vector>

#include "tools/pictures/geometry.h"

namespace pictures {

// Coverage values 0..1 for the pixels x0 <= x < x0 + width, y0 <= y < y0 + height.
class Mask {
public:
    Mask() = default;
    Mask(int x0, int y0, int width, int height);

    int x0() const { return x0_; }
    int y0() const { return y0_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    // Coverage at a canvas pixel; 0 outside the mask.
    float at(int x, int y) const;
    float& cell(int x, int y) { return cells_[(y - y0_) * width_ + (x - x0_)]; }

    // Pixel-wise product with another mask (the overlap of the two shapes).
    Mask intersected(const Mask& other) const;
    // This coverage where `other` does not cover.
    Mask without(const Mask& other) const;
    // Soft copy, grown by about 3 radii, clipped to the canvas size given.
    Mask blurred(float radius, int canvasWidth, int canvasHeight) const;
    // The shape grown by `radius` pixels (a round brush), for outlines of text.
    Mask dilated(float radius, int canvasWidth, int canvasHeight) const;

private:
    int x0_ = 0;
    int y0_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<float> cells_;
};

// Scan-converts the shape with 16 sub-scanlines per pixel row and exact coverage across
// each sub-scanline, clipped to a canvas of the given size.
Mask rasterise(const Shape& shape, int canvasWidth, int canvasHeight);

}  // namespace pictures
