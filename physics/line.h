#pragma once

#include <memory>
#include <vector>

#include "core/point3.h"
#include "render/sprite.h"

// A ramp. Its pictures are drawn diagonal, so the sprite fills the segment's bounding box and
// never turns. Only a ramp that is on makes contacts; one that is off is just a picture.
class Line final : public Sprite {
public:
    Line(const Point3& start, const Point3& end);

    // Switches the ramp on or off and shows the matching picture.
    void setActive(bool on);

    // Onto the infinite line, not the segment: the contact test has already kept p within the
    // ramp's box. A ramp without length has no line and leaves p alone.
    void projectPoint(Point3& p) const;

    bool active = false;
    bool descending = false;  // end lower than start: the ramp1 pictures
    Point3 start{};
    Point3 end{};
    Point3 direction{};  // unit, start to end; zero rather than NaN for a ramp of no length
};

using RampList = std::vector<std::unique_ptr<Line>>;
