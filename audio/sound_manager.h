#pragma once

#include "audio/sound_layer.h"
#include "audio/sound_output.h"

// The game's sounds: up to 32 samples, each registered under a short name and played by it.
// Initialises the sound layer and closes it when destroyed.
class SoundManager {
public:
    static constexpr int kCapacity = 32;

    SoundManager() = default;
    // Stops the latest play of every entry, then closes the sound layer.
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Opens the sound layer (44100 Hz, 32 channels) and empties the table.
    void init();
    // Registers path under name, as a sample that repeats until stopped.
    void loadLoop(const char* path, const char* name);
    // Registers path under name, as a sample that plays once.
    void loadSound(const char* path, const char* name);
    // Plays the first loaded entry registered under name; returns its channel, or 0. A name
    // whose file failed to load plays silently; only a name never registered is reported.
    int play(const char* name);
    // Stops the latest play of every entry.
    void stopAll();
    // Holds the latest play of every entry where it is, and lets them go on again.
    void pauseAll();
    void resumeAll();

    SoundLayer::Sample* samples[kCapacity] = {};  // null when unregistered or not loaded
    const char* names[kCapacity] = {};            // borrowed; "" when unregistered
    int channels[kCapacity] = {};                 // latest play of each entry; 0 before any
    int count = 0;
    SoundOutput* output = &layerOutput();  // where plays and stops go; never null

private:
    void registerSample(const char* path, const char* name, SoundLayer::SampleMode mode);
};
