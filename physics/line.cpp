#include "physics/line.h"

#include <cmath>

namespace {
const char* pictureFor(bool descending, bool active) {
    if (descending) {
        return active ? "./img/ramp1on.png" : "./img/ramp1.png";
    }
    return active ? "./img/ramp2on.png" : "./img/ramp2.png";
}
}  // namespace

Line::Line(const Point3& start, const Point3& end) : start(start), end(end) {
    position.x = (start.x + end.x) * 0.5f;
    position.y = (start.y + end.y) * 0.5f;
    position.z = (start.z + end.z) * 0.5f;
    scale.x = std::fabs(start.x - end.x);
    scale.y = std::fabs(start.y - end.y);

    const Point3 d{end.x - start.x, end.y - start.y, end.z - start.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Coincident ends have no direction; it stays zero instead of becoming NaN.
    if (length != 0.0f) {
        direction = Point3{d.x / length, d.y / length, d.z / length};
    }

    descending = end.y < start.y;
    setTexture(pictureFor(descending, active));
}

void Line::setActive(bool on) {
    active = on;
    setTexture(pictureFor(descending, active));
}

void Line::projectPoint(Point3& p) const {
    if (direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f) {
        return;
    }
    const float m = (p.x - start.x) * direction.x + (p.y - start.y) * direction.y +
                    (p.z - start.z) * direction.z;
    p.x = start.x + direction.x * m;
    p.y = start.y + direction.y * m;
    p.z = start.z + direction.z * m;
}
