#pragma once

#include "core/point3.h"

// The plane tests and edge steps exactly as the physics had them before it was made fast.
namespace baseline {

float cross2(const Point3& a, const Point3& b, const Point3& c);
bool pointInQuad(const Point3& q0, const Point3& q1, const Point3& q2, const Point3& q3,
                 const Point3& p);
bool segmentsIntersect(const Point3& p0, const Point3& p1, const Point3& q0, const Point3& q1);
float angleBetween(const Point3& a, const Point3& b);

bool footOnEdgeLine(const Point3& edgeStart, const Point3& edgeEnd, const Point3& p, Point3& foot);
void shiftEdge(Point3& edgeStart, Point3& edgeEnd, const Point3& shift);
void giveBackFartherEnd(Point3& edgeStart, Point3& edgeEnd, const Point3& p, const Point3& shift,
                        float share);

}  // namespace baseline
