#include "modes/game_sounds.h"

void loadGameSounds(SoundManager& sounds) {
    sounds.loadLoop("./sounds/bg.mp3", "bg");
    sounds.loadSound("./sounds/hitramp.wav", "hitramp");
    sounds.loadSound("./sounds/rampin.wav", "rampin");
    sounds.loadSound("./sounds/rampout.wav", "rampout");
    sounds.loadSound("./sounds/spawn.wav", "spawn");
    sounds.loadSound("./sounds/good.wav", "good");
    sounds.loadSound("./sounds/bad.wav", "bad");
    sounds.loadSound("./sounds/elife.wav", "elife");
}
