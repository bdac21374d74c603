// A view onto a canvas through a design frame: shapes, gradient points and sizes are given
// in design units and mapped to pixels; an optional clip limits what is painted.
#pragma once

#include <memory>

#include "tools/pictures/canvas.h"

namespace pictures {

class Drawing {
public:
    Drawing(Canvas& canvas, const Affine& toPixels) : canvas_(&canvas), toPixels_(toPixels) {}

    Canvas& canvas() const { return *canvas_; }
    const Affine& toPixels() const { return toPixels_; }
    // Pixels per design unit.
    float unit() const { return toPixels_.scaleFactor(); }
    Vec2 at(Vec2 design) const { return toPixels_.apply(design); }

    // The same canvas seen through `inner` first (a frame placed inside this one).
    Drawing within(const Affine& inner) const;
    // The same frame, painting only inside `shape` (and inside the current clip).
    Drawing clippedTo(const Shape& shape) const;

    Mask coverage(const Shape& shape) const;
    void fill(const Shape& shape, const Paint& paint, float opacity = 1.0f) const;
    void fill(const Shape& shape, Color color, float opacity = 1.0f) const;
    void paint(const Mask& mask, const Paint& paint, float opacity = 1.0f) const;
    // Soft shadow, sizes in design units; the offset points right and down on the picture
    // whatever the frame's orientation, so every shadow falls the same way.
    void shadow(const Shape& shape, Vec2 offset, float blur, float opacity) const;
    // The shape with an outline of `width` design units drawn round it first.
    void outlined(const Shape& shape, const Paint& fill, Color outline, float width) const;

    // Gradients with their end points in design units.
    Paint linear(Vec2 p0, Vec2 p1, const ColorStops& stops) const;
    Paint linear(Vec2 p0, Vec2 p1, Color c0, Color c1) const;
    Paint radial(Vec2 centre, float radius, const ColorStops& stops) const;

private:
    Canvas* canvas_;
    Affine toPixels_;
    std::shared_ptr<const Mask> clip_;
};

}  // namespace pictures
