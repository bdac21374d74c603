#pragma once

#include "core/save_store.h"
#include "modes/kept_replays.h"

// What the game keeps between runs: the best count of sorted pieces and the mute setting.
// In memory only until openRecords().
extern SaveStore records;
// The replays kept beside them; kept only once openRecords() has run.
extern KeptReplays keptReplays;

// Reads the records from the save folder of this process's environment and puts the saved
// mute setting and volumes into effect.
void openRecords();

// Sets the sound layer's music and effects levels to the saved steps.
void applyVolumes(const SaveData& kept);
