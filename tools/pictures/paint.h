// Colours and the paints that fill shapes: flat, gradients and textured.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "tools/pictures/geometry.h"

namespace pictures {

// Straight (not premultiplied) colour, 0..1 per channel.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// From 0xRRGGBB.
Color hex(std::uint32_t rgb, float alpha = 1.0f);
Color mix(Color from, Color to, float t);
Color withAlpha(Color c, float alpha);
// Multiplies the colour channels (not alpha) by k, keeping them in range.
Color shade(Color c, float k);

// The colour at a canvas pixel centre.
using Paint = std::function<Color(float x, float y)>;
using ColorStops = std::vector<std::pair<float, Color>>;

Paint solid(Color c);
// Along the line from p0 (t = 0) to p1 (t = 1), clamped beyond.
Paint linear(Vec2 p0, Vec2 p1, const ColorStops& stops);
Paint linear(Vec2 p0, Vec2 p1, Color c0, Color c1);
Paint radial(Vec2 centre, float radius, const ColorStops& stops);
// Brightens and darkens a paint with fractal noise of the given feature size in pixels.
Paint textured(Paint base, float amount, float featureSize, std::uint32_t seed);
// Wood grain running along x (or along y when `vertical`), for frames and bin fronts.
Paint woodGrain(Color light, Color dark, float featureSize, std::uint32_t seed, bool vertical);

}  // namespace pictures
