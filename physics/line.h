#pragma once

#include <memory>
#include <vector>

#include "core/point3.h"
#include "render/sprite.h"

// One ramp: a fixed segment that mail lands and slides on while it is switched on. Its
// picture fills the segment's bounding box, drawn unrotated.
class Line final : public Sprite {
public:
    Line(const Point3& start, const Point3& end);

    // Switches the ramp on or off and shows the matching picture.
    void setActive(bool on);

    // Moves p onto the ramp's infinite line; a ramp without length leaves p alone.
    void projectPoint(Point3& p) const;

    bool active = false;
    bool descending = false;  // end lower than start: the ramp1 pictures
    Point3 start{};
    Point3 end{};
    Point3 direction{};  // unit vector from start to end; zero when they coincide
};

using RampList = std::vector<std::unique_ptr<Line>>;
