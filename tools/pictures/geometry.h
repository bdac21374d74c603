// Vector shapes for the picture generator: points, affine maps and filled outlines.
#pragma once

#include <vector>

namespace pictures {

struct Vec2 {
    float x = 0;
    float y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float k) {
    return {a.x * k, a.y * k};
}
float length(Vec2 v);
Vec2 normalised(Vec2 v);

// Maps (x, y) to (a x + c y + e, b x + d y + f).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // The map that applies `inner` first, then this one.
    Affine then(const Affine& inner) const;
    Affine inverse() const;
    // Average length of a unit vector after the map, for widths and radii.
    float scaleFactor() const;

    static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotate(float degrees);
    static Affine shearX(float k) { return {1, 0, k, 1, 0, 0}; }
};

using Contour = std::vector<Vec2>;

// A set of closed contours filled together. With the nonzero rule, contours that run the
// same way add up to their union and a reversed contour cuts a hole.
struct Shape {
    std::vector<Contour> contours;
    bool evenOdd = false;

    Shape& add(const Shape& other);
    Shape& add(Contour contour);
};

Shape transformed(const Shape& shape, const Affine& map);
Contour reversed(Contour contour);

// Builders; all contours run counter-clockwise in a y-up frame.
Shape rectangle(float x0, float y0, float x1, float y1);
Shape roundedRectangle(float x0, float y0, float x1, float y1, float radius);
Shape ellipse(Vec2 centre, float rx, float ry);
Shape circle(Vec2 centre, float radius);
Shape polygon(const std::vector<Vec2>& points);
// A band of the given width around the segment, with round ends if asked.
Shape segment(Vec2 a, Vec2 b, float width, bool roundEnds = true);
// A polyline of segments joined with round joints.
Shape polyline(const std::vector<Vec2>& points, float width, bool closed = false);
// Dashes along a polyline, starting with a dash; `offset` shifts the pattern along the path.
Shape dashedPolyline(const std::vector<Vec2>& points, float width, float dash, float gap,
                     bool closed = false, float offset = 0);
// The outline of a rounded rectangle as points, for strokes and dashes.
std::vector<Vec2> roundedRectanglePath(float x0, float y0, float x1, float y1, float radius);
// A ring: the outer shape minus an inner shape (the inner contours are reversed).
Shape ringOf(const Shape& outer, const Shape& inner);
// A smooth wave from a to b, for postmark cancellations.
std::vector<Vec2> wave(Vec2 a, Vec2 b, float amplitude, float waves);

}  // namespace pictures
