#pragma once

#include "audio/sound_manager.h"

// The game's sounds, each named here once and played by these names only, so a misspelt name
// does not compile.
namespace GameSound {
inline constexpr char kBackground[] = "bg";
inline constexpr char kHitRamp[] = "hitramp";
inline constexpr char kRampIn[] = "rampin";
inline constexpr char kRampOut[] = "rampout";
inline constexpr char kSpawn[] = "spawn";
inline constexpr char kGood[] = "good";
inline constexpr char kBad[] = "bad";
inline constexpr char kExtraLife[] = "elife";
}  // namespace GameSound

// Registers the background loop and then the seven effects, in the order above.
void loadGameSounds(SoundManager& sounds);
