#pragma once

#include "physics/body_point.h"

// An axis-aligned rectangle, edges included.
struct Bounds {
    float minX;
    float minY;
    float maxX;
    float maxY;

    // All four edges are compared, without a branch between them: the answer is hard to
    // foresee in a crowd.
    bool overlaps(const Bounds& other) const {
        return (minX <= other.maxX) & (other.minX <= maxX) & (minY <= other.maxY) &
               (other.minY <= maxY);
    }

    bool holds(const Point3& p) const {
        return (p.x >= minX) & (p.x <= maxX) & (p.y >= minY) & (p.y <= maxY);
    }

    static Bounds everywhere();
    static Bounds nothing();  // holds no point; uniting with it changes nothing
};

// The smallest bounds that hold both.
inline Bounds unite(const Bounds& a, const Bounds& b) {
    return Bounds{a.minX < b.minX ? a.minX : b.minX, a.minY < b.minY ? a.minY : b.minY,
                  a.maxX > b.maxX ? a.maxX : b.maxX, a.maxY > b.maxY ? a.maxY : b.maxY};
}

// The bounds of the corners' positions; everywhere when one of them is not a number.
Bounds cornerBounds(const BodyPoint (&corners)[4]);

// Where a body with these corners can make a contact with points that lie within field
// (everywhere when nothing is known about them). Every contact needs a corner of the body
// inside the other thing's bounds, or a point of the other thing that the body's inside test
// (pointInQuad, as it rounds) accepts; the result holds both, with room to spare.
//
// For a body of clear shape (convex and turned the right way, with clear corners and sides)
// that is its corners' bounds grown by a margin. A body squashed flat, twisted or turned inside
// out can accept points far from its corners (a flat one, points all along its line): for it
// the part of field that its inside test might accept is worked out, edge by edge, with
// the rounding of the test allowed for.
Bounds contactBounds(const BodyPoint (&corners)[4], const Bounds& field = Bounds::everywhere());
