#pragma once

#include <optional>

// Seeds std::rand, which picks each piece of mail's column and kind: with the given seed when
// there is one, so a game's mail can be replayed, else from the clock. Writes the seed used
// on standard output and returns it.
unsigned seedRandom(std::optional<unsigned> seed);
