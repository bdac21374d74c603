/*
 * Flips SoundLayer's mute state, then passes it to records and notice.
 */
#include "modes/sound_switch.h"

#include "audio/sound_layer.h"
#include "modes/notice.h"
#include "modes/records.h"

void toggleSound() {
    const bool muted = !SoundLayer::isMuted();
    SoundLayer::setMuted(muted);
    // Copied whole, so other saved fields keep their values.
    SaveData next = records.data();
    next.muted = muted;
    records.update(next);
    notice.show(muted ? "Sound off" : "Sound on");
}
