/*
 * Holds the shared store and hands its loaded mute flag to SoundLayer.
 */
#include "modes/records.h"

#include "audio/sound_layer.h"
#include "core/save_location.h"

SaveStore records;

void openRecords() {
    records.open(saveFolderFromEnvironment());
    SoundLayer::setMuted(records.data().muted);
}
