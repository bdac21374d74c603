/*
 * Binds each GameSound name to its file by a relative path, so the data folder must already be the
 * working directory.
 */
#include "modes/game_sounds.h"

void loadGameSounds(SoundManager& sounds) {
    // LiveMode::enter starts this one; pausing holds it and leave stops it.
    sounds.loadLoop("./sounds/bg.mp3", GameSound::kBackground);
    sounds.loadSound("./sounds/hitramp.wav", GameSound::kHitRamp);
    sounds.loadSound("./sounds/rampin.wav", GameSound::kRampIn);
    sounds.loadSound("./sounds/rampout.wav", GameSound::kRampOut);
    sounds.loadSound("./sounds/spawn.wav", GameSound::kSpawn);
    sounds.loadSound("./sounds/good.wav", GameSound::kGood);
    sounds.loadSound("./sounds/bad.wav", GameSound::kBad);
    sounds.loadSound("./sounds/elife.wav", GameSound::kExtraLife);
}
