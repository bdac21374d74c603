/*
 * Writes a WAV file in one pass: a header whose sizes are worked out beforehand from the sample
 * count, then the samples as 16-bit integers. Every number goes through put16, which emits the low
 * byte first as the format requires, whatever the machine's own byte order.
 */
#include "tools/sounds/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace {

void put16(std::ofstream& out, uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t value) {
    put16(out, static_cast<uint16_t>(value & 0xFFFF));
    put16(out, static_cast<uint16_t>(value >> 16));
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& samples, int channels,
              int sampleRate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        return false;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint16_t blockAlign = static_cast<uint16_t>(channels * 2);
    out.write("RIFF", 4);
    // This size leaves out the 8 bytes of "RIFF" and the size itself, so 36 covers the rest of the
    // header.
    put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, static_cast<uint16_t>(channels));
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (const float sample : samples) {
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        // Clamping first prevents integer wrap-around: 1.5 becomes 32767, and -1 becomes -32767.
        const auto value = static_cast<int16_t>(std::lround(clamped * 32767.0f));
        put16(out, static_cast<uint16_t>(value));
    }
    return static_cast<bool>(out);
}
