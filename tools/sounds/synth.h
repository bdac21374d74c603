#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// Small building blocks shared by the effects and the tune. Times are in seconds.
namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Deterministic white noise, so every run writes the same files.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 1u) {}
    float next();  // uniform in [-1, 1)

private:
    uint32_t state_;
};

// Frequency of a MIDI note number (69 is A4 at 440 Hz).
double noteHz(int midi);

// Band-limited enough for our pitches: the waveforms of a phase in cycles.
float sine(double phase);
float triangle(double phase);
// dt is the phase step per sample: the steps of saw and pulse are smoothed over it (polyBLEP),
// which keeps high notes from folding back as harsh aliases.
float saw(double phase, double dt);
float pulse(double phase, double duty, double dt);

// Exponential decay with time constant tau, after a linear attack.
float pluck(double t, double attack, double tau);
// Linear attack, hold at 1, linear release after length.
float gate(double t, double attack, double length, double release);

// One-pole low-pass filter.
class LowPass {
public:
    explicit LowPass(double cutoffHz) { setCutoff(cutoffHz); }
    void setCutoff(double cutoffHz);
    float process(float x);

private:
    float a_ = 0.0f;
    float y_ = 0.0f;
};

// Chamberlin state-variable filter; band-pass output with adjustable resonance.
class BandPass {
public:
    BandPass(double centreHz, double q) { set(centreHz, q); }
    void set(double centreHz, double q);
    float process(float x);

private:
    float f_ = 0.0f;
    float damp_ = 1.0f;
    float low_ = 0.0f;
    float band_ = 0.0f;
};

// Scales so that the largest magnitude becomes peak (does nothing to silence).
void normalise(std::vector<float>& samples, float peak);
// Removes any constant offset.
void removeDc(std::vector<float>& samples);
// Short fades at both ends so a one-shot starts and stops without a click.
void fadeEnds(std::vector<float>& samples, double fadeIn, double fadeOut);

inline int toSamples(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

}  // namespace synth
