/*
 * Supplies the signal path of a synthesised sound: an oscillator or noise source, a filter, an
 * envelope, then clean-up of the finished buffer. Oscillators and envelopes are pure functions, so
 * the caller keeps the phase and the time since the note began. Noise and the filters remember
 * earlier samples, so they must be stepped once per sample, in order.
 */
#include "tools/sounds/synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

// The state must never be zero, since shifts and XORs would then yield zero for ever; the
// constructor swaps a zero seed for 1.
float Noise::next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

float sine(double phase) {
    return static_cast<float>(std::sin(2.0 * kPi * phase));
}

float triangle(double phase) {
    const double p = phase - std::floor(phase);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

namespace {

// Correction for a unit step at phase 0, spread over one sample each side.
double polyBlep(double p, double dt) {
    // Just after the wrap this gives -1 and just before it +1, so saw passes through 0 there
    // instead of jumping from 1 to -1. The two windows stay apart only while dt is below 0.5.
    if (p < dt) {
        const double x = p / dt;
        return x + x - x * x - 1.0;
    }
    if (p > 1.0 - dt) {
        const double x = (p - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double wrap(double phase) {
    return phase - std::floor(phase);
}

}  // namespace

float saw(double phase, double dt) {
    const double p = wrap(phase);
    return static_cast<float>(2.0 * p - 1.0 - polyBlep(p, dt));
}

float pulse(double phase, double duty, double dt) {
    const double p = wrap(phase);
    double value = p < duty ? 1.0 : -1.0;
    value += polyBlep(p, dt);
    // The shifted phase is 0 where p equals duty, which puts the opposite correction on the
    // falling edge.
    value -= polyBlep(wrap(p + 1.0 - duty), dt);
    // Centred, so a pulse of any duty carries no offset.
    return static_cast<float>(value - (2.0 * duty - 1.0));
}

float pluck(double t, double attack, double tau) {
    if (t < 0.0) {
        return 0.0f;
    }
    if (t < attack) {
        return static_cast<float>(t / attack);
    }
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

// A zero attack or release never divides by zero, because the comparisons skip those branches.
float gate(double t, double attack, double length, double release) {
    if (t < 0.0 || t > length + release) {
        return 0.0f;
    }
    double level = t < attack ? t / attack : 1.0;
    if (t > length) {
        level *= 1.0 - (t - length) / release;
    }
    return static_cast<float>(level);
}

void LowPass::setCutoff(double cutoffHz) {
    a_ = static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate));
}

float LowPass::process(float x) {
    y_ += a_ * (x - y_);
    return y_;
}

void BandPass::set(double centreHz, double q) {
    // The cap at a sixth of the rate (7350 Hz) keeps f_ at or below 1, as this filter turns
    // unstable when tuned too high.
    f_ = static_cast<float>(2.0 * std::sin(kPi * std::min(centreHz, kRate / 6.0) / kRate));
    damp_ = static_cast<float>(1.0 / q);
}

float BandPass::process(float x) {
    low_ += f_ * band_;
    const float high = x - low_ - damp_ * band_;
    band_ += f_ * high;
    return band_;
}

void normalise(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (const float s : samples) {
        largest = std::max(largest, std::fabs(s));
    }
    if (largest <= 0.0f) {
        return;
    }
    const float scale = peak / largest;
    for (float& s : samples) {
        s *= scale;
    }
}

void removeDc(std::vector<float>& samples) {
    if (samples.empty()) {
        return;
    }
    double sum = 0.0;
    for (const float s : samples) {
        sum += s;
    }
    const auto mean = static_cast<float>(sum / static_cast<double>(samples.size()));
    for (float& s : samples) {
        s -= mean;
    }
}

// The first and last samples become exactly 0. Fades longer than the buffer are cut to its length,
// and where they overlap both gains apply.
void fadeEnds(std::vector<float>& samples, double fadeIn, double fadeOut) {
    const int n = static_cast<int>(samples.size());
    const int in = std::min(n, toSamples(fadeIn));
    const int out = std::min(n, toSamples(fadeOut));
    for (int i = 0; i < in; ++i) {
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (int i = 0; i < out; ++i) {
        samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

}  // namespace synth
