#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "baseline/baseline_constraints.h"
#include "physics/body_point.h"
#include "physics/line.h"

// The physics frame as it was before it was made fast, kept to measure the speed-up against:
// every pair of boxes collided, every ramp tested against every corner, and every contact a
// heap object made and freed each frame. Its results are the same, bit for bit.
namespace baseline {

// Pairs of switched-on ramps that make a dip (formsDip), first before second in the list.
using DipList = std::vector<std::pair<const Line*, const Line*>>;

class Box {
public:
    // A level box at centre, drawing nothing and no random numbers.
    Box(const Point3& centre, const Point3& size, const RampList* ramps);

    void beginStep(float dt, const DipList& dips);
    void endStep(float dt);
    void solveConstraints();
    void solveContacts();
    bool containsPoint(const Point3& p) const;
    bool edgeCrossesLine(int j, const Line& line) const;
    void collide(Box& other);

    BodyPoint corners[4];
    Point3 restOffset{};
    Point3 position{};
    float angle = 0.0f;
    const RampList* ramps = nullptr;
    bool touchingRamp = false;
    bool rampHit = false;
    std::vector<std::unique_ptr<Constraint>> constraints;
    std::vector<std::unique_ptr<Constraint>> contacts;

private:
    void makeRampContacts();
    void holdInDip(const Line& a, const Line& b);
};

using BoxList = std::vector<std::unique_ptr<Box>>;

void stepPhysics(BoxList& boxes, float dt);

}  // namespace baseline
