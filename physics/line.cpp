#include "physics/line.h"

#include <cmath>

namespace {
const char* pictureFor(bool descending, bool active) {
    if (descending) {
        return active ? "./img/ramp1on.png" : "./img/ramp1.png";
    }
    return active ? "./img/ramp2on.png" : "./img/ramp2.png";
}

// Without its picture a ramp is still seen, and whether it is on: a bar in the colours of the
// pictures, the orange of a lit ramp or the faint white of one that is off.
StandIn standInFor(bool descending, bool active) {
    StandIn bar;
    bar.shape = descending ? StandIn::Shape::fallingBar : StandIn::Shape::risingBar;
    bar.color = active ? Color4{0.94f, 0.55f, 0.12f, 1.0f} : Color4{1.0f, 1.0f, 1.0f, 0.3f};
    return bar;
}
}  // namespace

Line::Line(const Point3& start, const Point3& end) : start(start), end(end) {
    position = (start + end) * 0.5f;
    scale.x = std::fabs(start.x - end.x);
    scale.y = std::fabs(start.y - end.y);

    const Point3 d = end - start;
    const float length = std::sqrt(lengthSquared(d));
    // Coincident ends have no direction; it stays zero instead of becoming NaN.
    if (length != 0.0f) {
        direction = d / length;
    }

    descending = end.y < start.y;
    setTexture(pictureFor(descending, active));
    standIn = standInFor(descending, active);
}

void Line::setActive(bool on) {
    active = on;
    setTexture(pictureFor(descending, active));
    standIn = standInFor(descending, active);
}

void Line::projectPoint(Point3& p) const {
    if (direction == Point3{}) {
        return;
    }
    // direction has unit length, so the dot product is already the distance along the line from
    // start.
    p = start + direction * dot(p - start, direction);
}
