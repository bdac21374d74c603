#pragma once

#include <cstddef>
#include <string>

#include "audio/sound_layer.h"

// Checks a sound file's bytes before any decoder sees them: that they begin as a file of the
// expected type does, and that decoding them whole cannot cost far more than a sound of the
// game's should. SDL_mixer resamples everything to the output rate, so a WAV that claims a
// rate of a few hertz, or an MP3 of thousands of tiny frames, grows a hundredfold or more.
struct SoundHeader {
    bool ok = false;
    std::string problem;  // why the file was refused; empty when ok
    // The part of the file a decoder is given, when ok: a WAV whole, an MP3's frames alone.
    // SDL_mixer reads the tags around an MP3's frames for itself, and its ID3v2 reader copies
    // as many bytes as a frame of the tag claims, from a buffer of one kilobyte.
    std::size_t start = 0;
    std::size_t length = 0;
    // How long the sound plays at most, when ok, worked out from the header alone: what it
    // costs decoded follows from this and the output's format.
    double seconds = 0.0;
};

SoundHeader checkSoundHeader(const unsigned char* bytes, std::size_t size,
                             SoundLayer::SoundType type);
