#include "shell/raster_threads.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

std::string rasterThreadsFor(unsigned cores) {
    return std::to_string(std::clamp(cores, 1u, kFewRasterThreads));
}

void askFewRasterThreads() {
    // No overwrite: a value the player set stays.
    setenv("LP_NUM_THREADS", rasterThreadsFor(std::thread::hardware_concurrency()).c_str(), 0);
}
