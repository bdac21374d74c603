#include "tools/sounds/effects.h"

#include <algorithm>
#include <cmath>

#include "tools/sounds/synth.h"

namespace effects {

using namespace synth;

namespace {

// Every effect peaks here, -14 dBFS: four of them at once over the tune (which peaks at
// about -17 dBFS) still add up to less than full scale.
constexpr float kPeak = 0.2f;

std::vector<float> silence(double seconds) {
    std::vector<float> quiet(static_cast<size_t>(toSamples(seconds)), 0.0f);
    return quiet;
}

void finish(std::vector<float>& out, double fadeOut) {
    removeDc(out);
    fadeEnds(out, 0.0005, fadeOut);
    normalise(out, kPeak);
}

// The mechanical part of a switch: a very short bright tick.
void addClick(std::vector<float>& out, double centreHz, float gain, uint32_t seed) {
    Noise noise(seed);
    BandPass filter(centreHz, 2.0);
    const int n = std::min(static_cast<int>(out.size()), toSamples(0.03));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] += gain * filter.process(noise.next()) * pluck(t, 0.0003, 0.004);
    }
}

// A short soft tone gliding from one pitch to the next, as the blip of a switch.
void addBlip(std::vector<float>& out, double start, double length, double fromHz, double toHz,
             float gain) {
    const int first = toSamples(start);
    const int n = toSamples(length);
    double phase = 0.0;
    for (int i = 0; i < n && first + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = fromHz * std::pow(toHz / fromHz, t / length);
        phase += hz / kRate;
        const float tone = 0.8f * sine(phase) + 0.2f * sine(3.0 * phase);
        out[first + i] += gain * tone * gate(t, 0.003, length * 0.6, length * 0.4);
    }
}

// A bell: a few partials, the higher ones dying first.
void addBell(std::vector<float>& out, double start, double hz, float gain) {
    const double ratios[] = {1.0, 2.0, 3.0, 4.16};
    const float levels[] = {1.0f, 0.35f, 0.15f, 0.06f};
    const double taus[] = {0.45, 0.22, 0.12, 0.06};
    const int first = toSamples(start);
    for (int i = first; i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i - first) / kRate;
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) {
            sum += levels[k] * sine(hz * ratios[k] * t) * pluck(t, 0.002, taus[k]);
        }
        out[i] += gain * sum;
    }
}

// A soft brass note: a sawtooth whose brightness follows its loudness.
void addBrass(std::vector<float>& out, double start, double length, int midi, float gain,
              bool vibrato) {
    const double hz = noteHz(midi);
    const int first = toSamples(start);
    const double release = 0.08;
    const int n = toSamples(length + release);
    LowPass filter(1000.0);
    double phase = 0.0;
    for (int i = 0; i < n && first + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double wobble = vibrato && t > 0.15 ? 0.006 * std::sin(2.0 * kPi * 5.5 * t) : 0.0;
        const double dt = hz * (1.0 + wobble) / kRate;
        phase += dt;
        const float level = gate(t, 0.015, length, release);
        filter.setCutoff(600.0 + 3400.0 * level);
        out[first + i] += gain * level * filter.process(saw(phase, dt) + 0.3f * sine(phase));
    }
}

}  // namespace

std::vector<float> hitRamp() {
    std::vector<float> out = silence(0.28);
    Noise noise(11);
    BandPass knockFilter(1800.0, 1.5);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The thud: a low tone that drops in pitch as it dies.
        phase += (65.0 + 120.0 * std::exp(-t / 0.025)) / kRate;
        const float thud = sine(phase) * pluck(t, 0.001, 0.07);
        // The knock: two short wooden resonances and a tick of noise.
        const float wood =
            (0.6f * sine(410.0 * t) + 0.35f * sine(757.0 * t)) * pluck(t, 0.0005, 0.02);
        const float tick = knockFilter.process(noise.next()) * pluck(t, 0.0003, 0.005);
        out[i] = 0.9f * thud + 0.55f * wood + 0.7f * tick;
    }
    finish(out, 0.02);
    return out;
}

std::vector<float> rampIn() {
    std::vector<float> out = silence(0.15);
    addClick(out, 2600.0, 1.0f, 21);
    addBlip(out, 0.004, 0.05, noteHz(86), noteHz(85), 0.5f);
    addBlip(out, 0.06, 0.08, noteHz(79), noteHz(76), 0.5f);
    finish(out, 0.01);
    return out;
}

std::vector<float> rampOut() {
    std::vector<float> out = silence(0.15);
    addClick(out, 3400.0, 1.0f, 22);
    addBlip(out, 0.004, 0.05, noteHz(79), noteHz(80), 0.5f);
    addBlip(out, 0.06, 0.08, noteHz(86), noteHz(89), 0.5f);
    finish(out, 0.01);
    return out;
}

std::vector<float> spawn() {
    const double length = 0.55;
    std::vector<float> out = silence(length);
    Noise noise(31);
    BandPass filter(400.0, 3.0);
    BandPass airFilter(5000.0, 1.2);
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) / kRate / length;
        // Swells quickly, sweeps up and back down, then fades away.
        const double swell = std::sin(kPi * std::pow(x, 0.6));
        const double centre = 350.0 * std::pow(9.0, std::sin(kPi * std::pow(x, 0.8)));
        filter.set(centre, 3.0);
        const float white = noise.next();
        const float body = filter.process(white) + 0.15f * airFilter.process(white);
        out[i] = static_cast<float>(swell * swell) * body;
    }
    finish(out, 0.02);
    return out;
}

std::vector<float> good() {
    std::vector<float> out = silence(1.25);
    addBell(out, 0.0, noteHz(84), 0.8f);  // C6
    addBell(out, 0.1, noteHz(88), 0.8f);  // E6
    finish(out, 0.2);
    return out;
}

std::vector<float> bad() {
    const double length = 0.42;
    const double release = 0.08;
    std::vector<float> out = silence(length + release);
    LowPass filter(1600.0);
    LowPass smoother(4000.0);
    double phaseA = 0.0;
    double phaseB = 0.0;
    double phaseSub = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double sag = 1.0 - 0.06 * t / (length + release);
        const double dtA = 92.0 * sag / kRate;
        const double dtB = 97.5 * sag / kRate;
        const double dtSub = 46.0 * sag / kRate;
        phaseA += dtA;
        phaseB += dtB;
        phaseSub += dtSub;
        // Two detuned saws beat against each other: the rasp of a buzzer.
        const float raw =
            0.5f * saw(phaseA, dtA) + 0.5f * saw(phaseB, dtB) + 0.35f * pulse(phaseSub, 0.5, dtSub);
        out[i] = smoother.process(filter.process(raw)) * gate(t, 0.008, length, release);
    }
    finish(out, 0.01);
    return out;
}

std::vector<float> extraLife() {
    std::vector<float> out = silence(1.15);
    // Ta-ta-ta-taaa: G4 C5 E5, then a held C major chord topped by C6.
    addBrass(out, 0.00, 0.08, 67, 0.45f, false);
    addBrass(out, 0.11, 0.08, 72, 0.45f, false);
    addBrass(out, 0.22, 0.08, 76, 0.45f, false);
    addBrass(out, 0.33, 0.62, 84, 0.45f, true);
    addBrass(out, 0.33, 0.62, 79, 0.25f, false);
    addBrass(out, 0.33, 0.62, 76, 0.2f, false);
    finish(out, 0.1);
    return out;
}

}  // namespace effects
