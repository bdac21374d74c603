#pragma once

#include <string>
#include <vector>

// Writes interleaved samples in [-1, 1] as a 16-bit PCM WAV file. Returns false on failure.
bool writeWav(const std::string& path, const std::vector<float>& samples, int channels,
              int sampleRate);
