// Records the golden trace of the physics from the code as it is now. Run it only on purpose,
// when the physics is meant to change its results:
//   cmake --build build --target record_golden_trace
//   build/tests/record_golden_trace tests/data/golden_trace.bin.gz
#include <cstdio>
#include <string>

#include "golden/golden_scenes.h"
#include "golden/trace_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: %s OUTPUT_FILE\n", argv[0]);
        return 2;
    }
    const golden::Trace trace = golden::runScenes();
    std::string error;
    if (!golden::writeTraceFile(argv[1], trace, &error)) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    std::size_t frames = 0;
    for (const golden::SceneTrace& scene : trace) {
        frames += scene.frames.size();
    }
    std::printf("Recorded %zu scenes, %zu frames into %s\n", trace.size(), frames, argv[1]);
    return 0;
}
