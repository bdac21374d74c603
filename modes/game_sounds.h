#pragma once

#include "audio/sound_manager.h"

// Registers every sound the game plays under its name: the "bg" loop and the seven effects.
void loadGameSounds(SoundManager& sounds);
