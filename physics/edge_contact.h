#pragma once

#include "core/point3.h"

// Shared steps of the two contacts that move a body edge onto a point.

// Foot of the perpendicular from p onto the line through the edge; false for an edge of
// length 0, which has no line.
bool footOnEdgeLine(const Point3& edgeStart, const Point3& edgeEnd, const Point3& p, Point3& foot);

// Moves both ends of the edge by shift.
void shiftEdge(Point3& edgeStart, Point3& edgeEnd, const Point3& shift);

// The end of the edge farther from p gives back share of shift, which turns the body a
// little about the contact. Ties go to the start.
void giveBackFartherEnd(Point3& edgeStart, Point3& edgeEnd, const Point3& p, const Point3& shift,
                        float share);
