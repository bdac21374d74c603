#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "physics/ramp_grid.h"

// The ways a lone piece of mail takes from each of the three spawn columns to each of the
// three bins, found by trying the ramps under it row by row on the real physics. A good
// player knows them by heart; the scripted strong player looks them up.
struct Route {
    std::vector<std::size_t> rampsOn;  // grid indices to have on while the piece passes
    // For each row, the grid columns the piece passes over there (inclusive), or first > last
    // when it passes beside the grid.
    std::array<int, kRampGridRows> firstColumn{};
    std::array<int, kRampGridRows> lastColumn{};
    // For each row, the piece's centre x as it enters that row, to tell when a piece has been
    // knocked off its route.
    std::array<float, kRampGridRows> xEntering{};
    float landingX = 0.0f;  // the centre's x as it passes the bottom line
    bool lands = false;     // it reaches the bottom line (does not stick on the way)
};

class RouteBook {
public:
    // Plays the lone pieces. Each new piece draws twice from std::rand, so build the book
    // before std::srand starts the game's mail.
    RouteBook();

    // The best route from the spawn column (0, 1, 2 for x -200, 0, 200) to the bin of kind;
    // null when none lands in it.
    const Route* route(int column, int kind) const;

private:
    std::array<std::array<Route, 3>, 3> best_{};
    std::array<std::array<bool, 3>, 3> found_{};
};
