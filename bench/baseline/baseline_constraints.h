/*
 * Gives the box solver one apply call for four kinds of rule. The objects own none of the points
 * or ramps they refer to, so those must outlive them and keep their addresses.
 */
#pragma once

#include "core/point3.h"

class Line;

// The constraint family as it was before the physics was made fast: each contact is its own
// heap object, applied through a virtual call.
namespace baseline {

class Constraint {
public:
    Constraint() = default;
    Constraint(const Constraint&) = delete;
    Constraint& operator=(const Constraint&) = delete;
    // Boxes delete constraints through pointers to this base, which needs a virtual destructor.
    virtual ~Constraint() = default;
    virtual void apply() = 0;
};

class DistanceConstraint final : public Constraint {
public:
    DistanceConstraint(Point3* pointA, Point3* pointB, float restLength);
    void apply() override;

private:
    Point3* pointA;
    Point3* pointB;
    // Kept squared because apply compares squared lengths and so needs no square root.
    float restLengthSquared;
};

class SnapLineConstraint final : public Constraint {
public:
    SnapLineConstraint(const Line* line, Point3* point) : point(point), line(line) {}
    void apply() override;

private:
    Point3* point;
    const Line* line;
};

class PushLineConstraint final : public Constraint {
public:
    PushLineConstraint(Point3* edgeStart, Point3* edgeEnd, const Point3* anchor)
        : edgeStart(edgeStart), edgeEnd(edgeEnd), anchor(anchor) {}
    void apply() override;

private:
    Point3* edgeStart;
    Point3* edgeEnd;
    // Const because the ramp end stays fixed and the edge takes the whole correction.
    const Point3* anchor;
};

class BoxCollideConstraint final : public Constraint {
public:
    BoxCollideConstraint(Point3* edgeStart, Point3* edgeEnd, Point3* corner)
        : edgeStart(edgeStart), edgeEnd(edgeEnd), corner(corner) {}
    void apply() override;

private:
    Point3* edgeStart;
    Point3* edgeEnd;
    // Not const: the corner moves too, opposite to the edge.
    Point3* corner;
};

}  // namespace baseline
