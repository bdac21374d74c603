/*
 * Holds sounds in a fixed table of parallel arrays, where one index ties together an entry's
 * sample, name and latest channel. init comes before registration because it empties the table;
 * loads then append entries, and play searches them by name. Plays, stops and pauses go through
 * output, while opening, loading and closing go straight to SoundLayer.
 */
#include "audio/sound_manager.h"

#include <cstring>
#include <string>

#include "core/output_lines.h"

namespace {
constexpr int kMixRate = 44100;
constexpr int kChannels = 32;
}  // namespace

SoundManager::~SoundManager() {
    // The stops come before the close, while the layer they reach by default is still open.
    stopAll();
    SoundLayer::close();
}

void SoundManager::init() {
    SoundLayer::init(kMixRate, kChannels);
    for (int i = 0; i < kCapacity; ++i) {
        samples[i] = nullptr;
        names[i] = "";
    }
    count = 0;
}

void SoundManager::loadLoop(const char* path, const char* name) {
    registerSample(path, name, SoundLayer::SampleMode::loop);
}

void SoundManager::loadSound(const char* path, const char* name) {
    registerSample(path, name, SoundLayer::SampleMode::oneShot);
}

void SoundManager::registerSample(const char* path, const char* name, SoundLayer::SampleMode mode) {
    // count is also the next free index: the 32nd entry goes to index 31, and a 33rd is refused
    // before its file is loaded.
    if (count >= kCapacity) {
        OutputLines::say(std::string("Couldn't register sound ") + name + ": table full");
        return;
    }
    std::string problem;
    SoundLayer::Sample* const sample = SoundLayer::loadSample(path, mode, &problem);
    // A failed load keeps its entry, so playing the name reports the missing sample.
    samples[count] = sample;
    names[count] = name;
    ++count;
    if (sample == nullptr) {
        OutputLines::say(std::string("Couldn't load sound ") + path + ": " + problem);
    } else if (mode == SoundLayer::SampleMode::loop) {
        OutputLines::say(std::string("Loaded loop ") + name);
    } else {
        OutputLines::say(std::string("Loaded sound ") + name);
    }
}

int SoundManager::play(const char* name) {
    bool registered = false;
    for (int i = 0; i < count; ++i) {
        // Names are null only on a manager that was never initialised.
        if (names[i] == nullptr || std::strcmp(names[i], name) != 0) {
            continue;
        }
        // An entry without a sample doesn't end the search, so a later entry of the same name that
        // did load is played instead.
        if (samples[i] != nullptr) {
            const int channel = output->play(samples[i]);
            channels[i] = channel;
            return channel;
        }
        // Its file was reported when it failed to load; from then on it plays as silence.
        registered = true;
    }
    if (!registered) {
        OutputLines::say(std::string("ERROR: Sample ") + name + " not found");
    }
    return 0;
}

void SoundManager::stopAll() {
    for (const int channel : channels) {
        output->stop(channel);
    }
}

void SoundManager::pauseAll() {
    for (const int channel : channels) {
        output->pause(channel);
    }
}

void SoundManager::resumeAll() {
    for (const int channel : channels) {
        output->resume(channel);
    }
}
