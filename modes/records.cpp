#include "modes/records.h"

#include "audio/sound_layer.h"
#include "core/save_location.h"
#include "modes/instances.h"

SaveStore records;
KeptReplays keptReplays;
ScoreStore scores;

ScoreTableKey tableOfThisGame() {
    return scoreTableFor(gameModeName(liveMode.mode()), liveMode.clock.speed());
}

void openRecords() {
    const std::optional<std::string> folder = saveFolderFromEnvironment();
    records.open(folder);
    keptReplays.open(folder);
    SoundLayer::setMuted(records.data().muted);
    applyVolumes(records.data());
    // The bests of the settings file move into the Classic tables, one per speed.
    std::map<int, int> earlierBests;
    for (const int speed : kGameSpeeds) {
        earlierBests[speed] = records.data().bestAt(speed);
    }
    scores.open(folder, earlierBests);
}

void applyVolumes(const SaveData& kept) {
    SoundLayer::setMusicVolume(static_cast<float>(kept.musicVolume) / kLoudest);
    SoundLayer::setEffectsVolume(static_cast<float>(kept.effectsVolume) / kLoudest);
}
