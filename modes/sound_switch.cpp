/*
 * Flips the mute state, applies it to the sound layer, then records and announces it.
 */
#include "modes/sound_switch.h"

#include "audio/sound_layer.h"
#include "modes/notice.h"
#include "modes/records.h"

void toggleSound() {
    const bool muted = !SoundLayer::isMuted();
    SoundLayer::setMuted(muted);
    records.change([muted](SaveData& kept) { kept.muted = muted; });
    notice.show(muted ? "Sound off" : "Sound on");
}
