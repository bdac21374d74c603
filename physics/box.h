#pragma once

#include <memory>
#include <vector>

#include "core/point3.h"
#include "physics/body_point.h"
#include "physics/contact_bounds.h"
#include "physics/contrained_obj.h"
#include "physics/line.h"
#include "physics/ramp_table.h"
#include "render/sprite.h"

// One piece of mail: four corners held in shape by six distance constraints, drawn as a
// letter picture at the centre of its corners, turned as far as its corners have turned.
class Box final : public Sprite, public ContrainedObj {
public:
    // Picks its column (x -200, 0 or 200, replacing position.x) and then its kind with two
    // rand() draws. ramps must outlive the box.
    Box(const Point3& position, const Point3& size, const RampList* ramps);
    ~Box() override;

    // Gravity, damping and motion of the corners, then the contacts with switched-on ramps.
    void beginStep(float dt) override;
    // beginStep in its two halves, for a frame loop that gathers what the boxes share in
    // between: the corners' motion; then the ramp contacts and the touch flags, given this
    // box's switched-on ramps and where it can make contacts (contactBounds).
    void moveCorners(float dt);
    void findRampContacts(const RampTable& table, const Bounds& reach);
    // Clamping, velocities, centre and drawn angle; frees the frame's contacts.
    void endStep(float dt) override;

    bool containsPoint(const Point3& p) const;
    bool edgeCrossesLine(int j, const Line& line) const;

    // Contacts for corners of either box inside the other, on the box that owns the edge.
    void collide(Box& other);
    // The same, given where each box can make contacts (contactBounds): a corner outside the
    // other's is not tested.
    void collide(Box& other, const Bounds& reach, const Bounds& otherReach);

    BodyPoint corners[4];  // counter-clockwise, 0 top-right at spawn
    Point3 restOffset{};   // corner 0 from the centre at spawn
    const RampList* ramps = nullptr;
    int kind = 0;
    bool touchingRamp = false;
    bool rampHit = false;  // touching a ramp now, and not after the step before

private:
    void makeRampContacts(const RampTable& table, const Bounds& reach);
    void contactRamp(const RampTable::Entry& entry, const Bounds& reach, bool& snapped);
    void holdInDip(const RampTable::Entry& first, const RampTable::Entry& second);
};

using BoxList = std::vector<std::unique_ptr<Box>>;
