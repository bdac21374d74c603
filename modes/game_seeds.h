#pragma once

#include <optional>
#include <random>

// The seed of each game's mail. The first game of a run takes the run's seed (--seed), so it
// comes as it always came; each later game takes a seed of its own from a generator of ours,
// so a game's seed alone repeats its mail, whatever games or replays ran before it.
class GameSeeds {
public:
    void setFirst(unsigned seed) {
        first_ = seed;
        more_.seed(seed);
    }
    unsigned next() {
        if (first_) {
            const unsigned seed = *first_;
            first_.reset();
            return seed;
        }
        return static_cast<unsigned>(more_());
    }

private:
    std::optional<unsigned> first_;
    std::mt19937 more_;
};
