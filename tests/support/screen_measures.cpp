/*
 * Reduces screenshots to single numbers, mapping logical points to window pixels first so that
 * ramp measures follow the window's size.
 */
#include "support/screen_measures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

double warmth(const Rgb& c) {
    return c.r - c.b;
}

double brightness(const Rgb& c) {
    return (c.r + c.g + c.b) / 3.0;
}

Pixel pixelOf(double x, double y, int width, int height) {
    // The smaller ratio fits the whole frame: 1280x800 gives 4/3, so (300, 150) lands on pixel
    // (1040, 200).
    const double scale = std::min(width / 800.0, height / 600.0);
    return {static_cast<int>(std::lround(width / 2.0 + x * scale)),
            static_cast<int>(std::lround(height / 2.0 - y * scale))};
}

Pixel onRamp(RampSquare ramp, int width, int height) {
    return pixelOf(ramp.left + 21, ramp.bottom + 21, width, height);
}

double rampWarmth(const Screenshot& shot, RampSquare ramp) {
    // Rows count downwards, so the higher logical point gives the top-left corner that mean()
    // takes first.
    const Pixel a = pixelOf(ramp.left + 46, ramp.bottom + 70, shot.width, shot.height);
    const Pixel b = pixelOf(ramp.left + 73, ramp.bottom + 42, shot.width, shot.height);
    return warmth(shot.mean(a.x, a.y, b.x, b.y));
}

double changedRowCentre(const Screenshot& empty, const Screenshot& shot) {
    double sum = 0.0;
    long n = 0;
    for (int y = 0; y < 500; ++y) {
        for (int x = 100; x < 700; ++x) {
            const Rgb a = empty.at(x, y);
            const Rgb b = shot.at(x, y);
            // Summed over channels: a grey shift of 31 counts (93), one of 30 does not.
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90) {
                sum += y;
                ++n;
            }
        }
    }
    // The minimum also avoids dividing by zero when nothing changed.
    return n < 50 ? -1.0 : sum / n;
}
