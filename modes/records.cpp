/*
 * Opens the saved records and replays on one folder, then passes the saved mute and volumes to the
 * sound layer.
 */
#include "modes/records.h"

#include "audio/sound_layer.h"
#include "core/save_location.h"

SaveStore records;
KeptReplays keptReplays;

void openRecords() {
    const std::optional<std::string> folder = saveFolderFromEnvironment();
    records.open(folder);
    keptReplays.open(folder);
    SoundLayer::setMuted(records.data().muted);
    applyVolumes(records.data());
}

void applyVolumes(const SaveData& kept) {
    // The cast makes this a float division, keeping the fraction.
    SoundLayer::setMusicVolume(static_cast<float>(kept.musicVolume) / kLoudest);
    SoundLayer::setEffectsVolume(static_cast<float>(kept.effectsVolume) / kLoudest);
}
