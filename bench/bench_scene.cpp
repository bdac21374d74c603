/*
 * Builds the same starting scene for both box engines, so their timings and results can be
 * compared. Centres come from one repeatable scatter, and each box is constructed at a common spot
 * and then moved to its centre. The baseline boxes keep a pointer to ramps, so that list must
 * outlive them.
 */
#include "bench_scene.h"

#include <random>

#include "physics/ramp_grid.h"

namespace bench {
namespace {

// Corners at the centre plus the half sizes, as a spawned box has them, at rest.
template <typename Body>
void placeLevel(Body& box, const Point3& centre) {
    const float hx = kMailSize.x * 0.5f;
    const float hy = kMailSize.y * 0.5f;
    const Point3 corners[4] = {{centre.x + hx, centre.y + hy, 0.0f},
                               {centre.x - hx, centre.y + hy, 0.0f},
                               {centre.x - hx, centre.y - hy, 0.0f},
                               {centre.x + hx, centre.y - hy, 0.0f}};
    for (int k = 0; k < 4; ++k) {
        box.corners[k].position = corners[k];
        box.corners[k].previous = corners[k];
        box.corners[k].velocity = Point3{};
    }
    // The baseline's first beginStep reads this as the old centre when it tests ramps, before
    // endStep works it out afresh.
    box.position = centre;
}

}  // namespace

RampList allRampsOn() {
    RampList ramps = buildRampGrid();
    for (auto& ramp : ramps) {
        ramp->setActive(true);
    }
    return ramps;
}

std::vector<Point3> scatterCentres(int count) {
    // The fixed seed makes each call give the same centres.
    std::mt19937 rng(7);
    const auto between = [&rng](float low, float high) {
        // The top 24 bits fit a float exactly and give a fraction from 0 to just under 1. A
        // fraction of 0.5 between -270 and 270 gives 0.
        return low + (high - low) * static_cast<float>(rng() >> 8) * (1.0f / 16777216.0f);
    };
    std::vector<Point3> centres;
    for (int i = 0; i < count; ++i) {
        const float x = between(-270.0f, 270.0f);
        centres.push_back(Point3{x, between(-230.0f, 330.0f), 0.0f});
    }
    return centres;
}

BoxList oursScene(int count, const RampList& ramps) {
    BoxList boxes;
    for (const Point3& centre : scatterCentres(count)) {
        boxes.push_back(std::make_unique<Box>(Point3{0.0f, 300.0f, 0.0f}, kMailSize, &ramps));
        placeLevel(*boxes.back(), centre);
    }
    return boxes;
}

baseline::BoxList baselineScene(int count, const RampList& ramps) {
    baseline::BoxList boxes;
    for (const Point3& centre : scatterCentres(count)) {
        // Rest lengths and restOffset do not depend on where the box stands, so they still hold
        // after placeLevel moves it.
        boxes.push_back(
            std::make_unique<baseline::Box>(Point3{0.0f, 300.0f, 0.0f}, kMailSize, &ramps));
        placeLevel(*boxes.back(), centre);
    }
    return boxes;
}

}  // namespace bench
