/*
 * Translates design coordinates into pixels and passes the work to the canvas: shapes go through
 * the transform, lengths through its scale and gradient points through the point mapping. Derived
 * views are copies that share the canvas and may share a clip mask, so the canvas must outlive
 * them.
 */
#include "tools/pictures/drawing.h"

namespace pictures {

Drawing Drawing::within(const Affine& inner) const {
    Drawing out = *this;
    // The clip is already a mask in pixels, so it stays put when the frame moves.
    out.toPixels_ = toPixels_.then(inner);
    return out;
}

Drawing Drawing::clippedTo(const Shape& shape) const {
    Drawing out = *this;
    // The current clip is applied by coverage, so nested clips can only narrow the area.
    out.clip_ = std::make_shared<const Mask>(coverage(shape));
    return out;
}

Mask Drawing::coverage(const Shape& shape) const {
    Mask mask = canvas_->coverage(transformed(shape, toPixels_));
    return clip_ ? mask.intersected(*clip_) : mask;
}

void Drawing::fill(const Shape& shape, const Paint& paint, float opacity) const {
    canvas_->paint(coverage(shape), paint, opacity);
}

void Drawing::fill(const Shape& shape, Color color, float opacity) const {
    fill(shape, solid(color), opacity);
}

void Drawing::paint(const Mask& mask, const Paint& paint, float opacity) const {
    if (clip_) {
        canvas_->paint(mask.intersected(*clip_), paint, opacity);
    } else {
        canvas_->paint(mask, paint, opacity);
    }
}

void Drawing::shadow(const Shape& shape, Vec2 offset, float blur, float opacity) const {
    const Vec2 shift = offset * unit();
    // Rasterised without the clip, which paint applies afterwards, so a shape outside it can still
    // cast a shadow inside.
    const Mask soft =
        canvas_->coverage(transformed(shape, Affine::translate(shift.x, shift.y).then(toPixels_)))
            .blurred(blur * unit(), canvas_->width(), canvas_->height());
    paint(soft, solid({0, 0, 0, 1}), opacity);
}

void Drawing::outlined(const Shape& shape, const Paint& fill, Color outline, float width) const {
    const Mask inside = coverage(shape);
    // The grown mask goes first and an opaque fill then covers its middle, leaving the ring.
    paint(inside.dilated(width * unit(), canvas_->width(), canvas_->height()), solid(outline));
    paint(inside, fill);
}

Paint Drawing::linear(Vec2 p0, Vec2 p1, const ColorStops& stops) const {
    return pictures::linear(at(p0), at(p1), stops);
}

Paint Drawing::linear(Vec2 p0, Vec2 p1, Color c0, Color c1) const {
    return pictures::linear(at(p0), at(p1), c0, c1);
}

Paint Drawing::radial(Vec2 centre, float radius, const ColorStops& stops) const {
    return pictures::radial(at(centre), radius * unit(), stops);
}

}  // namespace pictures
