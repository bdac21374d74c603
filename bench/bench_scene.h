#pragma once

#include <vector>

#include "baseline/baseline_box.h"
#include "core/point3.h"
#include "physics/box.h"
#include "physics/line.h"

// The scene every engine in the benchmark runs: the field's 40 ramps, all switched on, and
// count boxes of 50 by 25 scattered over the field, level and at rest, the same every time.
namespace bench {

constexpr float kFrameTime = 1.0f / 60.0f;
// A fresh scene every second of play, so the boxes stay spread instead of all lying low.
constexpr int kFramesPerScene = 60;
inline const Point3 kMailSize{50.0f, 25.0f, 0.0f};

RampList allRampsOn();
std::vector<Point3> scatterCentres(int count);

BoxList oursScene(int count, const RampList& ramps);
baseline::BoxList baselineScene(int count, const RampList& ramps);

}  // namespace bench
