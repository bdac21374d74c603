// Cost of one physics frame on the field's 40 ramps, all switched on, with many boxes in play.
#include <benchmark/benchmark.h>

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "physics/physics_frame.h"
#include "physics/ramp_grid.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// A fresh scene every second of play, so the boxes stay spread instead of all lying on the
// floor.
constexpr int kFramesPerScene = 60;

RampList& allRampsOn() {
    static RampList ramps = [] {
        RampList built = buildRampGrid();
        for (auto& ramp : built) {
            ramp->setActive(true);
        }
        return built;
    }();
    return ramps;
}

// count boxes scattered over the field at rest, level, the same scene every time.
BoxList scatterBoxes(int count, const RampList& ramps) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-270.0f, 270.0f);
    std::uniform_real_distribution<float> y(-230.0f, 330.0f);
    BoxList boxes;
    boxes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto box =
            std::make_unique<Box>(Point3{0.0f, 300.0f, 0.0f}, Point3{50.0f, 25.0f, 0.0f}, &ramps);
        const Point3 centre{x(rng), y(rng), 0.0f};
        const float shift = centre.x - box->position.x;
        const float lift = centre.y - box->position.y;
        for (BodyPoint& corner : box->corners) {
            corner.position.x += shift;
            corner.position.y += lift;
            corner.previous = corner.position;
        }
        box->position = centre;
        boxes.push_back(std::move(box));
    }
    return boxes;
}

void BM_PhysicsFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const RampList& ramps = allRampsOn();
    BoxList boxes = scatterBoxes(count, ramps);
    int frame = 0;
    for (auto _ : state) {
        if (frame == kFramesPerScene) {
            state.PauseTiming();
            boxes = scatterBoxes(count, ramps);
            frame = 0;
            state.ResumeTiming();
        }
        stepPhysics(boxes, kFrameTime);
        benchmark::ClobberMemory();
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["time_per_box"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PhysicsFrame)->Arg(10)->Arg(30)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Ramps and boxes load their pictures, which needs a current GL context: a hidden window.
bool openHiddenWindow(int* argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr) {
        std::printf("physics_bench needs an X display: run it under tools/with_xvfb.sh\n");
        return false;
    }
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE);
    glutInitWindowSize(800, 600);
    glutCreateWindow("physics_bench");
    glutHideWindow();
    glutDisplayFunc([] {});
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!openHiddenWindow(&argc, argv)) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
