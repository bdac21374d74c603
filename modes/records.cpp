#include "modes/records.h"

#include "audio/sound_layer.h"
#include "core/save_location.h"

SaveStore records;
ScoreStore scores;

// One mode at one speed, until there are more.
ScoreTableKey tableOfThisGame() {
    return classicFullSpeed();
}

void openRecords() {
    const std::optional<std::string> folder = saveFolderFromEnvironment();
    records.open(folder);
    SoundLayer::setMuted(records.data().muted);
    scores.open(folder, records.data().best);
}
