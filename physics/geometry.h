#pragma once

#include "core/point3.h"

// Plane tests use x and y only; the vector routines use all three components.

// Positive when c lies to the left of the directed line a->b, negative to the right.
float cross2(const Point3& a, const Point3& b, const Point3& c);

// c lies to the left of a->b or on its line. A NaN cross product answers false.
bool isLeftOrOn(const Point3& a, const Point3& b, const Point3& c);

// p inside or on the boundary of the convex quad q0..q3 given counter-clockwise.
bool pointInQuad(const Point3& q0, const Point3& q1, const Point3& q2, const Point3& q3,
                 const Point3& p);

// The closed segments p0-p1 and q0-q1 meet; nearly parallel segments never do.
bool segmentsIntersect(const Point3& p0, const Point3& p1, const Point3& q0, const Point3& q1);

// Unsigned angle between two vectors in radians, 0 to pi; 0 when either has no length.
float angleBetween(const Point3& a, const Point3& b);

// Distance from p to the infinite line through a and b; the distance to a when a equals b.
float pointLineDistance(const Point3& p, const Point3& a, const Point3& b);
