/*
 * Applies a contact by its kind, which also decides the union member read: line for SnapLine,
 * anchor for PushLine, corner for BoxCollide.
 */
#include "physics/contact.h"

#include "physics/box_collide_constraint.h"
#include "physics/line.h"
#include "physics/push_line_constraint.h"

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
