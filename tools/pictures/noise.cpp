/*
 * Derives smooth noise from an integer hash of grid points and a seed. Values at the four corners
 * of a cell are blended, and several finer layers are summed for detail. The noise functions hold
 * no state, while Scatter advances its own with each draw, so its results depend on call order.
 */
#include "tools/pictures/noise.h"

#include <cmath>

namespace pictures {
namespace {

std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// The slope is zero at 0 and 1, which hides creases at cell borders.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float latticeValue(int x, int y, std::uint32_t seed) {
    // Hashing y with the seed before mixing in x keeps (x, y) and (y, x) from mirroring each
    // other.
    const std::uint32_t h = hash(static_cast<std::uint32_t>(x) * 73856093u ^
                                 hash(static_cast<std::uint32_t>(y) * 19349663u ^ seed));
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

float valueNoise(float x, float y, std::uint32_t seed) {
    // Floor, not truncation, keeps cells continuous below zero: -0.25 lies in cell -1 at fraction
    // 0.75.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = smooth(x - fx);
    const float ty = smooth(y - fy);
    const float a = latticeValue(ix, iy, seed);
    const float b = latticeValue(ix + 1, iy, seed);
    const float c = latticeValue(ix, iy + 1, seed);
    const float d = latticeValue(ix + 1, iy + 1, seed);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float fractalNoise(float x, float y, std::uint32_t seed) {
    float sum = 0;
    float amplitude = 0.5f;
    float total = 0;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * valueNoise(x, y, seed + static_cast<std::uint32_t>(octave) * 101u);
        total += amplitude;
        x *= 2.03f;
        y *= 2.03f;
        amplitude *= 0.5f;
    }
    // The amplitudes sum to 0.9375, so dividing restores the 0..1 range.
    return sum / total;
}

float Scatter::uniform(float lo, float hi) {
    state_ = state_ * 1664525u + 1013904223u;
    const float unit = static_cast<float>(hash(state_) & 0xffffffu) / static_cast<float>(0x1000000);
    return lo + (hi - lo) * unit;
}

}  // namespace pictures
