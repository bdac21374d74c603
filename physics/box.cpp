#include "physics/box.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "physics/contact_bounds.h"
#include "physics/distance_constraint.h"
#include "physics/geometry.h"
#include "physics/lowest_bit.h"

namespace {
constexpr float kGravity = 490.0f;
constexpr float kDamping = 0.5f;
constexpr float kMaxX = 300.0f;
constexpr float kMaxY = 350.0f;
// 180 / 3.14159: the drawn angle has always used this rounded pi.
constexpr double kDegreesPerRadian = 57.295827908797776;

const char* const kLetterPictures[3] = {"./img/letter1.jpg", "./img/letter2.jpg",
                                        "./img/letter3.jpg"};

float clampTo(float value, float limit) {
    if (value < -limit) {
        return -limit;
    }
    if (value > limit) {
        return limit;
    }
    return value;
}

float length(const Point3& a, const Point3& b) {
    return std::sqrt(lengthSquared(a - b));
}

// A frame time of 0 (or one so short that the quotient overflows) says nothing about speed.
void deriveVelocity(float& velocity, float moved, float dt) {
    if (dt == 0.0f) {
        return;
    }
    const float derived = moved / dt;
    if (std::isfinite(derived)) {
        velocity = derived;
    }
}

// The corners of a inside bounds (edges included), as bits by index. Every corner is tested,
// without a branch: whether one lies inside is hard to foresee in a crowd.
unsigned cornersWithin(const Box& a, const Bounds& bounds) {
    unsigned within = 0;
    for (int i = 0; i < 4; ++i) {
        within |= static_cast<unsigned>(bounds.holds(a.corners[i].position)) << i;
    }
    return within;
}

// Contacts for the corners of a that lie inside b, added to b's contacts, given the corners
// of a that lie inside b's contact bounds (no other can lie inside b). For each corner, every
// edge of b is tested against both edges of a at the corner: a branch per test would cost
// more than the tests it skips.
void addCornerContacts(Box& a, Box& b, unsigned nearCorners) {
    for (; nearCorners != 0; nearCorners &= nearCorners - 1) {
        const int i = lowestBit(nearCorners);
        Point3& p = a.corners[i].position;
        if (!b.containsPoint(p)) {
            continue;
        }
        const Point3& prev = a.corners[(i + 3) % 4].position;
        const Point3& next = a.corners[(i + 1) % 4].position;
        unsigned crossed = 0;  // edges of b, as bits by their first corner
        for (int m = 0; m < 4; ++m) {
            const Point3& q = b.corners[m].position;
            const Point3& r = b.corners[(m + 1) % 4].position;
            const bool before = segmentsIntersect(prev, p, q, r);
            const bool after = segmentsIntersect(p, next, q, r);
            crossed |= static_cast<unsigned>(before | after) << m;
        }
        for (; crossed != 0; crossed &= crossed - 1) {
            const int m = lowestBit(crossed);
            // Made in place: a contact made whole and copied in would go through memory
            // piece by piece and be read back whole, which the processor does slowly.
            b.contacts.emplace_back() =
                Contact::boxCollide(&b.corners[m].position, &b.corners[(m + 1) % 4].position, &p);
        }
    }
}
}  // namespace

Box::Box(const Point3& position, const Point3& size, const RampList* ramps) : ramps(ramps) {
    this->position = position;
    scale = size;

    const int column = std::rand() % 3;
    this->position.x = 200.0f * static_cast<float>(column) - 200.0f;
    kind = std::rand() % 3;
    setTexture(kLetterPictures[kind]);

    const Point3 c = this->position;
    const float hx = size.x * 0.5f;
    const float hy = size.y * 0.5f;
    const float z = c.z;  // every corner shares the centre's z
    const Point3 spawn[4] = {{c.x + hx, c.y + hy, z},
                             {c.x - hx, c.y + hy, z},
                             {c.x - hx, c.y - hy, z},
                             {c.x + hx, c.y - hy, z}};
    for (int k = 0; k < 4; ++k) {
        corners[k].position = spawn[k];
        corners[k].previous = spawn[k];
        corners[k].damping = kDamping;
    }

    Point3* p[4] = {&corners[0].position, &corners[1].position, &corners[2].position,
                    &corners[3].position};
    const float d02 = length(*p[0], *p[2]);
    const float d13 = length(*p[1], *p[3]);
    constraints.push_back(std::make_unique<DistanceConstraint>(p[0], p[1], size.x));
    constraints.push_back(std::make_unique<DistanceConstraint>(p[1], p[2], size.y));
    constraints.push_back(std::make_unique<DistanceConstraint>(p[2], p[3], size.x));
    constraints.push_back(std::make_unique<DistanceConstraint>(p[3], p[0], size.y));
    constraints.push_back(std::make_unique<DistanceConstraint>(p[0], p[2], d02));
    constraints.push_back(std::make_unique<DistanceConstraint>(p[1], p[3], d13));

    restOffset = corners[0].position - c;
}

Box::~Box() {
    constraints.clear();
    contacts.clear();
}

void Box::beginStep(float dt) {
    moveCorners(dt);
    findRampContacts(RampTable(ramps), contactBounds(corners));
}

void Box::moveCorners(float dt) {
    for (BodyPoint& corner : corners) {
        corner.velocity.y -= kGravity * dt;
        const float f = 1.0f - corner.damping * dt;
        corner.velocity *= f;
        corner.position += corner.velocity * dt;
    }
}

void Box::findRampContacts(const RampTable& table, const Bounds& reach) {
    makeRampContacts(table, reach);

    // Only ramp contacts exist yet: the box contacts of this frame come later.
    rampHit = !touchingRamp && !contacts.empty();
    touchingRamp = !contacts.empty();
}

void Box::makeRampContacts(const RampTable& table, const Bounds& reach) {
    // Set once a corner has been snapped to a ramp in this step; never cleared in it.
    bool snapped = false;
    if (!table.indexed()) {
        for (const RampTable::Entry& entry : table.on) {
            contactRamp(entry, reach, snapped);
        }
    } else {
        // The ramps near the body, in the table's order.
        for (std::uint64_t near = table.near(reach); near != 0; near &= near - 1) {
            contactRamp(table.on[lowestBit(near)], reach, snapped);
        }
    }
    // Last, so that every contact made before comes in the same order as without dips.
    for (const RampTable::Dip& dip : table.dips) {
        if (reach.overlaps(dip.under)) {
            holdInDip(table.on[dip.first], table.on[dip.second]);
        }
    }
}

void Box::contactRamp(const RampTable::Entry& entry, const Bounds& reach, bool& snapped) {
    // A corner inside the ramp's box, or an end of the ramp inside this body: neither can
    // happen while the two are apart.
    if (!reach.overlaps(entry.bounds)) {
        return;
    }
    const Line& ramp = *entry.ramp;
    // Corners inside the ramp's box and below its line snap onto it, while the centre (as the
    // previous endStep left it) is above the line.
    if (cross2(ramp.start, ramp.end, position) >= 0.0f) {
        for (unsigned near = cornersWithin(*this, entry.bounds); near != 0; near &= near - 1) {
            Point3& p = corners[lowestBit(near)].position;
            if (cross2(ramp.start, ramp.end, p) < 0.0f) {
                snapped = true;
                contacts.push_back(Contact::snapLine(&ramp, &p));
            }
        }
    }
    // Once a corner rests on a ramp, ramp ends poking into the sides are ignored.
    if (snapped) {
        return;
    }
    // The inside test accepts nothing outside the body's contact bounds.
    const bool startInside = reach.holds(ramp.start) && containsPoint(ramp.start);
    const bool endInside = reach.holds(ramp.end) && containsPoint(ramp.end);
    if (!startInside && !endInside) {
        return;
    }
    for (int j = 0; j < 4; ++j) {
        if (!edgeCrossesLine(j, ramp)) {
            continue;
        }
        Point3* edgeStart = &corners[j].position;
        Point3* edgeEnd = &corners[(j + 1) % 4].position;
        if (startInside) {
            contacts.push_back(Contact::pushLine(edgeStart, edgeEnd, &ramp.start));
        }
        if (endInside) {
            contacts.push_back(Contact::pushLine(edgeStart, edgeEnd, &ramp.end));
        }
    }
}

void Box::holdInDip(const RampTable::Entry& first, const RampTable::Entry& second) {
    const Line& a = *first.ramp;
    const Line& b = *second.ramp;
    if (!(cross2(a.start, a.end, position) >= 0.0f && cross2(b.start, b.end, position) >= 0.0f)) {
        return;
    }
    // The boxes of both ramps end at the level of their lower ends, just below where the ramps
    // cross: a corner that slips under that level at the crossing lies in neither box, so the
    // corner pass lets it through. Under the two boxes, a corner below a ramp's line is held
    // on that line as if it lay in the box; below both, it goes back to the crossing.
    const float left = std::min(first.bounds.minX, second.bounds.minX);
    const float right = std::max(first.bounds.maxX, second.bounds.maxX);
    for (BodyPoint& corner : corners) {
        Point3& p = corner.position;
        if (!(p.x >= left && p.x <= right)) {
            continue;
        }
        if (p.y < first.bounds.minY && cross2(a.start, a.end, p) < 0.0f) {
            contacts.push_back(Contact::snapLine(&a, &p));
        }
        if (p.y < second.bounds.minY && cross2(b.start, b.end, p) < 0.0f) {
            contacts.push_back(Contact::snapLine(&b, &p));
        }
    }
}

void Box::endStep(float dt) {
    position = Point3{0.0f, 0.0f, 0.0f};
    for (BodyPoint& corner : corners) {
        corner.position.x = clampTo(corner.position.x, kMaxX);
        corner.position.y = clampTo(corner.position.y, kMaxY);
        deriveVelocity(corner.velocity.x, corner.position.x - corner.previous.x, dt);
        deriveVelocity(corner.velocity.y, corner.position.y - corner.previous.y, dt);
        deriveVelocity(corner.velocity.z, corner.position.z - corner.previous.z, dt);
        corner.previous = corner.position;
        position += corner.position;
    }
    position *= 0.25f;

    const Point3& c0 = corners[0].position;
    float a = static_cast<float>(angleBetween(c0 - position, restOffset) * kDegreesPerRadian);
    const Point3 turnedFrom{position.x + restOffset.x, position.y + restOffset.y, position.z};
    if (cross2(position, turnedFrom, c0) < 0.0f) {
        a = -a;
    }
    angle = a;

    contacts.clear();
}

bool Box::containsPoint(const Point3& p) const {
    return pointInQuad(corners[0].position, corners[1].position, corners[2].position,
                       corners[3].position, p);
}

bool Box::edgeCrossesLine(int j, const Line& line) const {
    return segmentsIntersect(corners[j].position, corners[(j + 1) % 4].position, line.start,
                             line.end);
}

void Box::collide(Box& other) {
    collide(other, Bounds::everywhere(), Bounds::everywhere());
}

void Box::collide(Box& other, const Bounds& reach, const Bounds& otherReach) {
    addCornerContacts(*this, other, cornersWithin(*this, otherReach));
    addCornerContacts(other, *this, cornersWithin(other, reach));
}
