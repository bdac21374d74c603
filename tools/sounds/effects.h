#pragma once

#include <vector>

// The game's short effects, mono at synth::kRate, each peaking at -14 dBFS.
namespace effects {

std::vector<float> hitRamp();    // a wooden knock with a low thud
std::vector<float> rampIn();     // switch click, falling blip: a ramp goes off
std::vector<float> rampOut();    // switch click, rising blip: a ramp comes on
std::vector<float> spawn();      // a soft whoosh
std::vector<float> good();       // a two-note bell chime
std::vector<float> bad();        // a low buzz
std::vector<float> extraLife();  // a little four-note fanfare

}  // namespace effects
