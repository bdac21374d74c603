// The limiter on the final mix: nothing ever passes its ceiling, quiet sound passes untouched,
// and after a loud moment the level comes back.
#include "audio/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr float kCeiling = 0.97f;

float peakOf(const std::vector<float>& s, size_t from, size_t to) {
    float peak = 0.0f;
    for (size_t i = from; i < to; ++i) {
        peak = std::max(peak, std::fabs(s[i]));
    }
    return peak;
}

// A stereo sine of the given amplitude, frames long.
std::vector<float> sine(float amplitude, int frames, double hz = 440.0) {
    std::vector<float> s(static_cast<size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        const auto v = static_cast<float>(amplitude * std::sin(2.0 * M_PI * hz * f / kRate));
        const size_t at = 2 * static_cast<size_t>(f);
        s[at] = v;
        s[at + 1] = -0.5f * v;
    }
    return s;
}

TEST(LimiterTest, QuietSoundPassesBitForBit) {
    Limiter limiter = makeLimiter(kRate, kCeiling, 0.15f);
    const std::vector<float> in = sine(kCeiling, kRate / 10);
    std::vector<float> out = in;
    limit(limiter, out.data(), kRate / 10, 2);
    EXPECT_EQ(out, in);
    EXPECT_EQ(limiter.reduction, 0.0f);
}

TEST(LimiterTest, NoSampleEverPassesTheCeiling) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> loudness(0.0f, 6.0f);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (const int channels : {1, 2, 6}) {
        Limiter limiter = makeLimiter(kRate, kCeiling, 0.15f);
        // Bursts of every loudness, in buffers of odd sizes, one after the other.
        for (int buffer = 0; buffer < 200; ++buffer) {
            const int frames = 1 + buffer * 37 % 1500;
            const float level = loudness(random);
            std::vector<float> s(static_cast<size_t>(frames) * channels);
            for (float& v : s) {
                v = level * noise(random);
            }
            limit(limiter, s.data(), frames, channels);
            ASSERT_LE(peakOf(s, 0, s.size()), kCeiling)
                << channels << " channels, buffer " << buffer << ", level " << level;
        }
    }
}

TEST(LimiterTest, ALoudMomentDipsTheLevelThenItComesBack) {
    Limiter limiter = makeLimiter(kRate, kCeiling, 0.15f);
    // Half a second at twice full scale, then three seconds at half scale.
    std::vector<float> loud = sine(2.0f, kRate / 2);
    limit(limiter, loud.data(), kRate / 2, 2);
    EXPECT_LE(peakOf(loud, 0, loud.size()), kCeiling);
    EXPECT_GT(peakOf(loud, loud.size() / 2, loud.size()), 0.9f * kCeiling)
        << "held at the ceiling, not pushed far below it";

    std::vector<float> after = sine(0.5f, 3 * kRate);
    limit(limiter, after.data(), 3 * kRate, 2);
    // Right after the loud part the gain is still low...
    EXPECT_LT(peakOf(after, 0, 2 * kRate / 100), 0.4f);
    // ...and seconds later the sound is back at its own level, unchanged.
    const size_t lastTenth = after.size() - after.size() / 10;
    EXPECT_EQ(limiter.reduction, 0.0f);
    const std::vector<float> expected = sine(0.5f, 3 * kRate);
    for (size_t i = lastTenth; i < after.size(); ++i) {
        ASSERT_EQ(after[i], expected[i]) << i;
    }
}

}  // namespace
