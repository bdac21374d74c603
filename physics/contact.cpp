#include "physics/contact.h"

#include "physics/box_collide_constraint.h"
#include "physics/line.h"
#include "physics/push_line_constraint.h"

Contact Contact::snapLine(const Line* line, Point3* point) {
    Contact c;
    c.kind = Kind::SnapLine;
    c.point = point;
    c.line = line;
    return c;
}

Contact Contact::pushLine(Point3* edgeStart, Point3* edgeEnd, const Point3* anchor) {
    Contact c;
    c.kind = Kind::PushLine;
    c.point = edgeStart;
    c.edgeEnd = edgeEnd;
    c.anchor = anchor;
    return c;
}

Contact Contact::boxCollide(Point3* edgeStart, Point3* edgeEnd, Point3* corner) {
    Contact c;
    c.kind = Kind::BoxCollide;
    c.point = edgeStart;
    c.edgeEnd = edgeEnd;
    c.corner = corner;
    return c;
}

void Contact::apply() const {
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
