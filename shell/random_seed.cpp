/*
 * Settles on one seed, gives it to std::srand and reports it, so even a game seeded from the clock
 * can be repeated.
 */
#include "shell/random_seed.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "core/output_lines.h"

namespace {

unsigned clockSeed() {
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // Fold the fast-changing low bits and the rest together.
    return static_cast<unsigned>(ticks ^ (ticks >> 32));
}

}  // namespace

unsigned seedRandom(std::optional<unsigned> seed) {
    // Asks whether a seed was given, not its value: 0 counts.
    const unsigned used = seed ? *seed : clockSeed();
    std::srand(used);
    OutputLines::say("Random seed " + std::to_string(used));
    return used;
}
