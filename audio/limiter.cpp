#include "audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace {
// Below this the reduction is inaudible (under 0.0001 dB) and is dropped.
constexpr float kNoReduction = 1e-6f;
}  // namespace

Limiter makeLimiter(int rate, float ceiling, float releaseSeconds) {
    const double frames = std::max(1.0, static_cast<double>(rate) * releaseSeconds);
    return Limiter{ceiling, 0.0f, static_cast<float>(1.0 - std::exp(-1.0 / frames))};
}

void limit(Limiter& limiter, float* samples, int frames, int channels) {
    const float ceiling = limiter.ceiling;
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<long>(f) * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) {
            peak = std::max(peak, std::fabs(frame[c]));
        }
        // The least reduction that keeps this frame under the ceiling.
        const float needed = peak <= ceiling ? 0.0f : 1.0f - ceiling / peak;
        if (needed > limiter.reduction) {
            limiter.reduction = needed;
        } else {
            limiter.reduction += (needed - limiter.reduction) * limiter.release;
            if (needed == 0.0f && limiter.reduction < kNoReduction) {
                limiter.reduction = 0.0f;
            }
        }
        if (limiter.reduction == 0.0f) {
            continue;
        }
        const float gain = 1.0f - limiter.reduction;
        for (int c = 0; c < channels; ++c) {
            // The clamp only takes off what rounding of the gain may leave over.
            frame[c] = std::clamp(frame[c] * gain, -ceiling, ceiling);
        }
    }
}
