#pragma once

#include "audio/sound_layer.h"

// Where a SoundManager sends its plays, stops and pauses. The sound layer is the real one; another
// can stand in to see what the game plays without listening to it.
class SoundOutput {
public:
    SoundOutput() = default;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;
    virtual ~SoundOutput() = default;

    // As SoundLayer::play: the number of the play, 0 when nothing started.
    virtual int play(SoundLayer::Sample* sample) = 0;
    // As SoundLayer::stop, pause and resume.
    virtual void stop(int channel) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
};

// The sound layer itself. It lives until after every static SoundManager is gone.
SoundOutput& layerOutput();
