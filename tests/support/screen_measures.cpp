#include "support/screen_measures.h"

#include <cstdlib>

double warmth(const Rgb& c) {
    return c.r - c.b;
}

double brightness(const Rgb& c) {
    return (c.r + c.g + c.b) / 3.0;
}

double changedRowCentre(const Screenshot& empty, const Screenshot& shot) {
    double sum = 0.0;
    long n = 0;
    for (int y = 0; y < 500; ++y) {
        for (int x = 100; x < 700; ++x) {
            const Rgb a = empty.at(x, y);
            const Rgb b = shot.at(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90) {
                sum += y;
                ++n;
            }
        }
    }
    return n < 50 ? -1.0 : sum / n;
}
