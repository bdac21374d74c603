// CPU cost of whole frames drawn into a real window: the title screen and a busy live game.
// Each iteration is one pass of the display callback (clear, draw, swap) followed by glFinish,
// and the CPU column counts every thread of the process, so the GL driver's own rasterising
// threads are in it. Run it in the staged game folder, under tools/with_xvfb.sh when there is
// no desktop (make bench does both).
#include <benchmark/benchmark.h>

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include "modes/instances.h"
#include "physics/box.h"
#include "render/camera.h"
#include "shell/callbacks.h"
#include "shell/gl_setup.h"
#include "shell/glut_window_system.h"
#include "shell/shell_loop.h"

namespace {

constexpr int kRampsOn = 20;
constexpr int kPieces = 30;

bool windowShown = false;

// Waits until the window is on screen, so that every frame really reaches it.
void showWindow() {
    glutDisplayFunc([] { windowShown = true; });
    while (!windowShown) {
        glutMainLoopEvent();
    }
    glutDisplayFunc(displayCallback);
}

// Every other ramp on, and pieces of mail strewn over the field, turned every way.
void fillLiveScene() {
    for (int i = 0; i < kRampsOn; ++i) {
        liveMode.ramps[static_cast<std::size_t>(i) * 2]->setActive(true);
    }
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-300.0f, 300.0f);
    std::uniform_real_distribution<float> y(-240.0f, 280.0f);
    std::uniform_real_distribution<float> turn(-180.0f, 180.0f);
    for (int i = 0; i < kPieces; ++i) {
        auto box = std::make_unique<Box>(Point3{0.0f, 300.0f, 0.0f}, Point3{50.0f, 25.0f, 0.0f},
                                         &liveMode.ramps);
        box->position = Point3{x(rng), y(rng), 0.0f};
        box->angle = turn(rng);
        liveMode.boxes.push_back(std::move(box));
    }
    liveMode.sortedText->formatText("%d Sorted", 12);
    liveMode.livesText->formatText("Lives: %d", 7);
}

void drawFrames(benchmark::State& state) {
    for (auto _ : state) {
        displayCallback();
        glFinish();
    }
}

// As in a game, the mail moves from frame to frame while the ramps stay.
void drawMovingMail(benchmark::State& state) {
    float step = 1.0f;
    for (auto _ : state) {
        for (const auto& box : liveMode.boxes) {
            box->position.y += step;
            box->angle += step;
        }
        step = -step;
        displayCallback();
        glFinish();
    }
}

void BM_TitleFrame(benchmark::State& state) {
    if (currentState != &startState) {
        changeState(&startState);
    }
    drawFrames(state);
}

void BM_LiveFrame(benchmark::State& state) {
    if (currentState != &liveMode) {
        changeState(&liveMode);
        // Only the drawing is measured: the background tune would add the mixer's work.
        liveMode.sounds.stopAll();
        fillLiveScene();
    }
    drawMovingMail(state);
}

BENCHMARK(BM_TitleFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The game's own window, camera and render state.
bool openGameWindow(int* argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr) {
        std::printf("render_bench needs an X display: run it under tools/with_xvfb.sh\n");
        return false;
    }
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("render_bench");
    mainCamera.z = -50.0f;
    mainCamera.perspective = false;
    currentCamera = &mainCamera;
    glutReshapeFunc(reshapeCallback);
    setFixedRenderState();
    showWindow();
    mainCamera.reshape(800, 600);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    GlutWindowSystem windowSystem;
    ShellLoop loop(windowSystem);
    runCallbacksOn(&loop);
    if (!openGameWindow(&argc, argv)) {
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
