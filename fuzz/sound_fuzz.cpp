// Sound file bytes through the sound layer as a .wav and as a .mp3, each as an effect and as
// a loop, played and stopped on SDL's silent dummy output: what a file in sounds/ can make of
// the game. A file that is refused always comes with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "audio/sound_layer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Opened and closed for every input: closing frees every sample, so memory stays flat.
    SoundLayer::init(44100, 32);
    for (const SoundLayer::SoundType type :
         {SoundLayer::SoundType::wav, SoundLayer::SoundType::mp3}) {
        // A one-shot is decoded whole; a loop is streamed, and read as it plays.
        for (const SoundLayer::SampleMode mode :
             {SoundLayer::SampleMode::oneShot, SoundLayer::SampleMode::loop}) {
            std::string problem;
            SoundLayer::Sample* sample = SoundLayer::decodeSample(data, size, type, mode, &problem);
            if (sample != nullptr) {
                SoundLayer::stop(SoundLayer::play(sample));
            } else if (problem.empty()) {
                // Every refusal reaches the player's line with its reason.
                std::abort();
            }
        }
    }
    SoundLayer::close();
    return 0;
}
