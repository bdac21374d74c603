#pragma once

#include "core/point3.h"
#include "physics/box_collide_constraint.h"
#include "physics/line.h"
#include "physics/push_line_constraint.h"

// One contact made during a frame, kept by value in its body's contacts so that a frame
// allocates nothing per contact. It moves its points exactly as the contact constraint of the
// same kind (SnapLineConstraint, PushLineConstraint, BoxCollideConstraint) would.
struct Contact {
    enum class Kind : unsigned char { SnapLine, PushLine, BoxCollide };

    // Made inline: a contact built in another file reaches the caller through memory, piece
    // by piece, and is then read whole, which the processor handles slowly.

    // A body corner onto a ramp's line.
    static Contact snapLine(const Line* line, Point3* point);
    // A body edge through a ramp end.
    static Contact pushLine(Point3* edgeStart, Point3* edgeEnd, const Point3* anchor);
    // A body edge and another body's corner, meeting halfway.
    static Contact boxCollide(Point3* edgeStart, Point3* edgeEnd, Point3* corner);

    // Inline: it runs for every contact three times a frame, and mostly returns at once.
    void apply() const;

    Kind kind = Kind::SnapLine;
    Point3* point = nullptr;    // SnapLine: the corner; the others: the edge's start
    Point3* edgeEnd = nullptr;  // PushLine, BoxCollide
    // What the kind needs besides: one of three, so that a contact takes half a cache line.
    union {
        Point3* corner = nullptr;  // BoxCollide
        const Point3* anchor;      // PushLine: the ramp end
        const Line* line;          // SnapLine
    };
};

inline Contact Contact::snapLine(const Line* line, Point3* point) {
    Contact c;
    c.kind = Kind::SnapLine;
    c.point = point;
    c.line = line;
    return c;
}

inline Contact Contact::pushLine(Point3* edgeStart, Point3* edgeEnd, const Point3* anchor) {
    Contact c;
    c.kind = Kind::PushLine;
    c.point = edgeStart;
    c.edgeEnd = edgeEnd;
    c.anchor = anchor;
    return c;
}

inline Contact Contact::boxCollide(Point3* edgeStart, Point3* edgeEnd, Point3* corner) {
    Contact c;
    c.kind = Kind::BoxCollide;
    c.point = edgeStart;
    c.edgeEnd = edgeEnd;
    c.corner = corner;
    return c;
}

inline void Contact::apply() const {
    switch (kind) {
        case Kind::SnapLine:
            line->projectPoint(*point);
            break;
        case Kind::PushLine:
            PushLineConstraint::push(*point, *edgeEnd, *anchor);
            break;
        case Kind::BoxCollide:
            BoxCollideConstraint::meet(*point, *edgeEnd, *corner);
            break;
    }
}
