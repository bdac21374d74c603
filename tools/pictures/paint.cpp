/*
 * Builds paints as closures that compute a colour from a pixel position when called. Settings are
 * captured by value, so a paint can outlive the arguments it was made from. Gradients reduce the
 * position to a number from 0 to 1 and look it up in a list of stops, while textures and wood
 * grain take theirs from fractal noise.
 */
#include "tools/pictures/paint.h"

#include <algorithm>
#include <cmath>

#include "tools/pictures/noise.h"

namespace pictures {
namespace {

// Needs at least one stop, in ascending order. Outside their range the end colours hold. With
// stops at 0.2 and 0.6, t = 0.3 mixes a quarter of the second colour into the first.
Color sampleStops(const ColorStops& stops, float t) {
    if (t <= stops.front().first) {
        return stops.front().second;
    }
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const float span = stops[i].first - stops[i - 1].first;
            const float u = span > 0 ? (t - stops[i - 1].first) / span : 1.0f;
            return mix(stops[i - 1].second, stops[i].second, u);
        }
    }
    return stops.back().second;
}

}  // namespace

Color hex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
            alpha};
}

// `t` is not clamped here, so callers keep it within 0..1.
Color mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Color withAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

Color shade(Color c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
            std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

Paint solid(Color c) {
    return [c](float, float) { return c; };
}

Paint linear(Vec2 p0, Vec2 p1, const ColorStops& stops) {
    const Vec2 d = p1 - p0;
    // The lower bound avoids dividing by zero when both points coincide.
    const float lengthSquared = std::max(d.x * d.x + d.y * d.y, 1e-6f);
    return [p0, d, lengthSquared, stops](float x, float y) {
        // Projects the pixel onto the line: from (0, 0) to (10, 0), any pixel at x = 2.5 gets t =
        // 0.25.
        const float t = ((x - p0.x) * d.x + (y - p0.y) * d.y) / lengthSquared;
        return sampleStops(stops, std::clamp(t, 0.0f, 1.0f));
    };
}

Paint linear(Vec2 p0, Vec2 p1, Color c0, Color c1) {
    return linear(p0, p1, {{0, c0}, {1, c1}});
}

Paint radial(Vec2 centre, float radius, const ColorStops& stops) {
    return [centre, radius, stops](float x, float y) {
        // `radius` must be above zero.
        const float t = length(Vec2{x, y} - centre) / radius;
        return sampleStops(stops, std::clamp(t, 0.0f, 1.0f));
    };
}

Paint textured(Paint base, float amount, float featureSize, std::uint32_t seed) {
    return [base = std::move(base), amount, featureSize, seed](float x, float y) {
        const float n = fractalNoise(x / featureSize, y / featureSize, seed);
        // Noise of 0.5 leaves the base colour unchanged. With amount 0.2, noise 0.75 brightens it
        // by a factor of 1.1.
        return shade(base(x, y), 1.0f + amount * (n - 0.5f) * 2.0f);
    };
}

Paint woodGrain(Color light, Color dark, float featureSize, std::uint32_t seed, bool vertical) {
    return [=](float x, float y) {
        const float along = vertical ? y : x;
        const float across = vertical ? x : y;
        // Stretched noise gives long fibres; a sine over it gives the rings.
        const float fibre = fractalNoise(along / (featureSize * 8.0f), across / featureSize, seed);
        // The fibre noise shifts the phase of the sine, so the rings waver instead of running
        // straight. Squaring them narrows the dark bands, and the weights below limit the share of
        // `dark` to 0.85.
        const float rings = 0.5f + 0.5f * std::sin(across / featureSize * 2.1f + fibre * 9.0f);
        return mix(light, dark, std::clamp(0.25f * fibre + 0.6f * rings * rings, 0.0f, 1.0f));
    };
}

}  // namespace pictures
