/*
 * Moves boxes made of four corner points through one frame. stepPhysics moves the corners and
 * finds ramp contacts, then box contacts, lets the constraints shift the corners over several
 * passes, and last derives velocity, centre and angle from where the corners ended up. Shape
 * constraints last as long as their box, while contacts live for one frame and are cleared by
 * endStep. Both work on corners through pointers, so a box has to stay at one address.
 */
#include "baseline/baseline_box.h"

#include <algorithm>
#include <cmath>

#include "baseline/baseline_geometry.h"
#include "physics/ramp_dip.h"

namespace baseline {
namespace {
constexpr float kGravity = 490.0f;
constexpr float kDamping = 0.5f;
constexpr float kMaxX = 300.0f;
constexpr float kMaxY = 350.0f;
// Equals 180 / 3.14159, slightly above the exact 57.29578. The bench compares angles bit for bit,
// so a change in the last digits can break the match.
constexpr double kDegreesPerRadian = 57.295827908797776;
constexpr int kSolverPasses = 3;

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
    const Point3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Keeps the old velocity when dt is zero or the quotient is not finite. Otherwise a move of 2
// units in 1/60 s gives 120 units per second.
void deriveVelocity(float& velocity, float moved, float dt) {
    if (dt == 0.0f) {
        return;
    }
    const float derived = moved / dt;
    if (std::isfinite(derived)) {
        velocity = derived;
    }
}

// Looks for corners of a inside b and adds a contact for each edge of b crossed by either side of
// a that meets at that corner. The contact is stored in b but points at a's corner, so both boxes
// have to outlive it.
void addCornerContacts(Box& a, Box& b) {
    for (int i = 0; i < 4; ++i) {
        Point3& p = a.corners[i].position;
        if (!b.containsPoint(p)) {
            continue;
        }
        const Point3& prev = a.corners[(i + 3) % 4].position;
        const Point3& next = a.corners[(i + 1) % 4].position;
        for (int m = 0; m < 4; ++m) {
            Point3& q = b.corners[m].position;
            Point3& r = b.corners[(m + 1) % 4].position;
            if (segmentsIntersect(prev, p, q, r) || segmentsIntersect(p, next, q, r)) {
                b.contacts.push_back(std::make_unique<BoxCollideConstraint>(&q, &r, &p));
            }
        }
    }
}

DipList findDips(const RampList* ramps) {
    DipList dips;
    if (ramps == nullptr) {
        return dips;
    }
    for (std::size_t i = 0; i < ramps->size(); ++i) {
        for (std::size_t j = i + 1; j < ramps->size(); ++j) {
            const Line& a = *(*ramps)[i];
            const Line& b = *(*ramps)[j];
            if (a.active && b.active && formsDip(a, b)) {
                dips.emplace_back(&a, &b);
            }
        }
    }
    return dips;
}

}  // namespace

Box::Box(const Point3& centre, const Point3& size, const RampList* ramps)
    : position(centre), ramps(ramps) {
    const Point3 c = centre;
    const float hx = size.x * 0.5f;
    const float hy = size.y * 0.5f;
    const float z = c.z;
    // Corners run round the box from +x +y, so sides 0-1 and 2-3 are size.x long and the other two
    // size.y. A 50 by 25 box at the origin starts with (25, 12.5), (-25, 12.5), (-25, -12.5), (25,
    // -12.5).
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
    // The four sides alone would let the box lean over into a parallelogram; holding both
    // diagonals, about 55.9 for 50 by 25, keeps its angles square.
    const float d02 = length(*p[0], *p[2]);
    const float d13 = length(*p[1], *p[3]);
    constraints.push_back(std::make_unique<DistanceConstraint>(p[0], p[1], size.x));
    constraints.push_back(std::make_unique<DistanceConstraint>(p[1], p[2], size.y));
    constraints.push_back(std::make_unique<DistanceConstraint>(p[2], p[3], size.x));
    constraints.push_back(std::make_unique<DistanceConstraint>(p[3], p[0], size.y));
    constraints.push_back(std::make_unique<DistanceConstraint>(p[0], p[2], d02));
    constraints.push_back(std::make_unique<DistanceConstraint>(p[1], p[3], d13));
    restOffset = Point3{corners[0].position.x - c.x, corners[0].position.y - c.y,
                        corners[0].position.z - c.z};
}

void Box::beginStep(float dt, const DipList& dips) {
    for (BodyPoint& corner : corners) {
        // Velocity is updated before position, so this frame's gravity already counts in the move.
        // From rest with dt 1/60, y velocity becomes -8.17, damping makes it -8.10, and the corner
        // drops about 0.135.
        corner.velocity.y -= kGravity * dt;
        const float f = 1.0f - corner.damping * dt;
        corner.velocity.x *= f;
        corner.velocity.y *= f;
        corner.velocity.z *= f;
        corner.position.x += corner.velocity.x * dt;
        corner.position.y += corner.velocity.y * dt;
        corner.position.z += corner.velocity.z * dt;
    }
    makeRampContacts();
    for (const auto& dip : dips) {
        holdInDip(*dip.first, *dip.second);
    }
    // True only on the first frame of touching, so it has to read touchingRamp before the next
    // line overwrites it. contacts holds just ramp contacts here, because stepPhysics collides
    // boxes after every beginStep is done.
    rampHit = !touchingRamp && !contacts.empty();
    touchingRamp = !contacts.empty();
}

void Box::makeRampContacts() {
    if (ramps == nullptr) {
        return;
    }
    // Only endStep updates position, so this is still the centre from before the corners moved. It
    // tells which side of a ramp the box came from.
    const Point3 centre = position;
    // Kept across the whole list, not per ramp: after the first snap, later ramps can still snap
    // corners but skip the tests of their ends. The order of the ramps therefore affects the
    // result.
    bool snapped = false;
    for (const auto& line : *ramps) {
        const Line& ramp = *line;
        if (!ramp.active) {
            continue;
        }
        const float halfW = ramp.scale.x * 0.5f;
        const float halfH = ramp.scale.y * 0.5f;
        for (BodyPoint& corner : corners) {
            Point3& p = corner.position;
            if (p.x >= ramp.position.x - halfW && p.x <= ramp.position.x + halfW &&
                p.y >= ramp.position.y - halfH && p.y <= ramp.position.y + halfH &&
                cross2(ramp.start, ramp.end, p) < 0.0f &&
                cross2(ramp.start, ramp.end, centre) >= 0.0f) {
                snapped = true;
                contacts.push_back(std::make_unique<SnapLineConstraint>(&ramp, &p));
            }
        }
        if (snapped) {
            continue;
        }
        for (int j = 0; j < 4; ++j) {
            Point3* edgeStart = &corners[j].position;
            Point3* edgeEnd = &corners[(j + 1) % 4].position;
            if (containsPoint(ramp.start) && edgeCrossesLine(j, ramp)) {
                contacts.push_back(
                    std::make_unique<PushLineConstraint>(edgeStart, edgeEnd, &ramp.start));
            }
            if (containsPoint(ramp.end) && edgeCrossesLine(j, ramp)) {
                contacts.push_back(
                    std::make_unique<PushLineConstraint>(edgeStart, edgeEnd, &ramp.end));
            }
        }
    }
}

void Box::holdInDip(const Line& a, const Line& b) {
    const Point3 centre = position;
    if (!(cross2(a.start, a.end, centre) >= 0.0f && cross2(b.start, b.end, centre) >= 0.0f)) {
        return;
    }
    const float left = std::min(a.position.x - a.scale.x * 0.5f, b.position.x - b.scale.x * 0.5f);
    const float right = std::max(a.position.x + a.scale.x * 0.5f, b.position.x + b.scale.x * 0.5f);
    const float floorA = a.position.y - a.scale.y * 0.5f;
    const float floorB = b.position.y - b.scale.y * 0.5f;
    for (BodyPoint& corner : corners) {
        Point3& p = corner.position;
        if (p.x >= left && p.x <= right) {
            // makeRampContacts snaps corners only down to the ramp's lowest y; this takes over
            // strictly below it, so a corner isn't snapped twice to the same ramp. It can still
            // get one contact from each ramp of the dip.
            if (p.y < floorA && cross2(a.start, a.end, p) < 0.0f) {
                contacts.push_back(std::make_unique<SnapLineConstraint>(&a, &p));
            }
            if (p.y < floorB && cross2(b.start, b.end, p) < 0.0f) {
                contacts.push_back(std::make_unique<SnapLineConstraint>(&b, &p));
            }
        }
    }
}

void Box::endStep(float dt) {
    position = Point3{0.0f, 0.0f, 0.0f};
    for (BodyPoint& corner : corners) {
        // Clamping comes before the velocities are derived, so a corner stopped at the limit also
        // loses the speed that would have carried it past.
        corner.position.x = clampTo(corner.position.x, kMaxX);
        corner.position.y = clampTo(corner.position.y, kMaxY);
        deriveVelocity(corner.velocity.x, corner.position.x - corner.previous.x, dt);
        deriveVelocity(corner.velocity.y, corner.position.y - corner.previous.y, dt);
        deriveVelocity(corner.velocity.z, corner.position.z - corner.previous.z, dt);
        corner.previous = corner.position;
        position.x += corner.position.x;
        position.y += corner.position.y;
        position.z += corner.position.z;
    }
    position.x *= 0.25f;
    position.y *= 0.25f;
    position.z *= 0.25f;

    const Point3& c0 = corners[0].position;
    const Point3 current{c0.x - position.x, c0.y - position.y, c0.z - position.z};
    float a = static_cast<float>(angleBetween(current, restOffset) * kDegreesPerRadian);
    // Where corner 0 would be if the box had not turned. The side of the line from the centre to
    // this point on which the real corner lies gives the angle its sign.
    const Point3 turnedFrom{position.x + restOffset.x, position.y + restOffset.y, position.z};
    if (cross2(position, turnedFrom, c0) < 0.0f) {
        a = -a;
    }
    angle = a;
    contacts.clear();
}

void Box::solveConstraints() {
    for (std::size_t i = 0; i < constraints.size(); ++i) {  // NOLINT(modernize-loop-convert)
        constraints[i]->apply();
    }
}

void Box::solveContacts() {
    for (std::size_t i = 0; i < contacts.size(); ++i) {  // NOLINT(modernize-loop-convert)
        contacts[i]->apply();
    }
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
    addCornerContacts(*this, other);
    addCornerContacts(other, *this);
}

void stepPhysics(BoxList& boxes, float dt) {
    // The dips of each list of ramps, found once a frame.
    const RampList* dipsOf = nullptr;
    // Needed because a box may have null ramps, which dipsOf alone could not tell from no lookup
    // yet.
    bool found = false;
    DipList dips;
    for (const auto& box : boxes) {
        if (!found || box->ramps != dipsOf) {
            found = true;
            dipsOf = box->ramps;
            dips = findDips(dipsOf);
        }
        box->beginStep(dt, dips);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            boxes[i]->collide(*boxes[j]);
        }
    }
    // Each contact can move corners that a shape constraint has just placed, and the other way
    // round, so both are repeated to settle towards agreement. Every box's shape is handled before
    // the first contact of the pass.
    for (int pass = 0; pass < kSolverPasses; ++pass) {
        for (const auto& box : boxes) {
            box->solveConstraints();
        }
        for (const auto& box : boxes) {
            box->solveContacts();
        }
    }
    for (const auto& box : boxes) {
        box->endStep(dt);
    }
}

}  // namespace baseline
