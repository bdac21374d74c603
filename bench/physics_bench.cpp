// Cost of one physics frame with many boxes in play, for our physics, for the baseline (the
// frame as it was before it was made fast) and for Box2D, all timed in one run with their
// repetitions interleaved; the table at the end gives the ratios. Needs no display.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_scene.h"
#include "physics/physics_frame.h"
#include "ratio_reporter.h"
#ifdef CHUTEWISE_HAVE_BOX2D
#include "box2d_scene.h"
#endif

namespace {

const RampList& ramps() {
    static const RampList all = bench::allRampsOn();
    return all;
}

// Runs the frame over and over, building a fresh scene (untimed) every kFramesPerScene frames.
template <typename Scene, typename Build, typename Step>
void timeFrames(benchmark::State& state, Build build, Step step) {
    const int count = static_cast<int>(state.range(0));
    Scene scene = build(count);
    int frame = 0;
    for (auto _ : state) {
        if (frame == bench::kFramesPerScene) {
            state.PauseTiming();
            scene = build(count);
            frame = 0;
            state.ResumeTiming();
        }
        step(scene);
        benchmark::ClobberMemory();
        ++frame;
    }
}

void Ours(benchmark::State& state) {
    timeFrames<BoxList>(
        state, [](int count) { return bench::oursScene(count, ramps()); },
        [](BoxList& boxes) { stepPhysics(boxes, bench::kFrameTime); });
}

void Baseline(benchmark::State& state) {
    timeFrames<baseline::BoxList>(
        state, [](int count) { return bench::baselineScene(count, ramps()); },
        [](baseline::BoxList& boxes) { baseline::stepPhysics(boxes, bench::kFrameTime); });
}

#ifdef CHUTEWISE_HAVE_BOX2D
void Box2D(benchmark::State& state) {
    timeFrames<std::unique_ptr<bench::Box2DScene>>(
        state, [](int count) { return std::make_unique<bench::Box2DScene>(count); },
        [](std::unique_ptr<bench::Box2DScene>& scene) { scene->step(); });
}
#endif

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10)->Arg(30)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(Ours)->Apply(sizes);
BENCHMARK(Baseline)->Apply(sizes);
#ifdef CHUTEWISE_HAVE_BOX2D
BENCHMARK(Box2D)->Apply(sizes);
#endif

bool sameBits(float a, float b) {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// The baseline only measures the old way fairly if it gives the same results as ours.
bool baselineAgreesWithOurs(int count, int frames) {
    BoxList ours = bench::oursScene(count, ramps());
    baseline::BoxList old = bench::baselineScene(count, ramps());
    for (int frame = 1; frame <= frames; ++frame) {
        stepPhysics(ours, bench::kFrameTime);
        baseline::stepPhysics(old, bench::kFrameTime);
        for (int i = 0; i < count; ++i) {
            const Box& a = *ours[i];
            const baseline::Box& b = *old[i];
            bool same = sameBits(a.angle, b.angle) && a.touchingRamp == b.touchingRamp;
            for (int k = 0; k < 4; ++k) {
                const BodyPoint& p = a.corners[k];
                const BodyPoint& q = b.corners[k];
                same = same && sameBits(p.position.x, q.position.x) &&
                       sameBits(p.position.y, q.position.y) &&
                       sameBits(p.velocity.x, q.velocity.x) && sameBits(p.velocity.y, q.velocity.y);
            }
            if (!same) {
                std::printf("The baseline parted from ours at frame %d, box %d\n", frame, i);
                return false;
            }
        }
    }
    std::printf("The baseline gives the same results as ours, bit for bit (%d boxes, %d frames)\n",
                count, frames);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!baselineAgreesWithOurs(100, 2 * bench::kFramesPerScene)) {
        return 1;
    }
    // Defaults for a comparison that survives a noisy machine; flags given on the command
    // line come later and win.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char repetitions[] = "--benchmark_repetitions=15";
    char minTime[] = "--benchmark_min_time=0.05";
    char aggregates[] = "--benchmark_display_aggregates_only=true";
    args.insert(args.begin() + 1, {interleave, repetitions, minTime, aggregates});
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
