// Repeatable value noise: the same numbers on every run and machine word size.
#pragma once

#include <cstdint>

namespace pictures {

// Pseudo-random value 0..1 for a lattice point.
float latticeValue(int x, int y, std::uint32_t seed);
// Smoothly interpolated lattice noise, 0..1.
float valueNoise(float x, float y, std::uint32_t seed);
// Four octaves of value noise, 0..1.
float fractalNoise(float x, float y, std::uint32_t seed);

// A small repeatable generator for scattering decorations.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    // Uniform in [lo, hi).
    float uniform(float lo, float hi);

private:
    std::uint32_t state_;
};

}  // namespace pictures
