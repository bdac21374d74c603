#pragma once

#include <vector>

// The background tune: 16 bars at 120 beats a minute (32 seconds), stereo interleaved at
// synth::kRate. Every note's tail wraps round to the start, so the end runs into the
// beginning without a seam when the tune is looped.
std::vector<float> backgroundTune();
