#pragma once

// Files and waits shared by the sound tests: each test makes its own sound files in a
// temporary folder, so it depends on nothing but the code under test.
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace soundtest {

// Sounds that are playing (held ones included), and those held, the streamed loop counted
// with the sounds on mixer channels.
inline int soundsPlaying() {
    return Mix_Playing(-1) + Mix_PlayingMusic();
}
inline int soundsPaused() {
    return Mix_Paused(-1) + Mix_PausedMusic();
}

constexpr int kRate = 44100;

inline void put16(std::ofstream& out, uint32_t value) {
    out.put(static_cast<char>(value & 0xFF));
    out.put(static_cast<char>((value >> 8) & 0xFF));
}

inline void put32(std::ofstream& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A mono 16-bit WAV file holding a sine tone.
inline void writeToneWav(const std::string& path, double seconds, double hz = 440.0,
                         double amplitude = 0.5) {
    const auto frames = static_cast<uint32_t>(seconds * kRate);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2.0 * M_PI * hz * i / kRate);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(value * 32767.0))));
    }
}

// A WAV of silence in any layout its header can state: format 1 is integer PCM, 3 float.
inline void writeSilentWav(const std::string& path, uint16_t format, uint16_t channels,
                           uint32_t rate, uint16_t bits, uint32_t dataBytes) {
    const uint32_t blockAlign = channels * bits / 8u;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, format);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * blockAlign);
    put16(out, blockAlign);
    put16(out, bits);
    out.write("data", 4);
    put32(out, dataBytes);
    const std::vector<char> silence(dataBytes, bits == 8 ? '\x80' : '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// Bytes from a fixed-seed generator: a damaged file that decodes as nothing.
inline void writeNoiseBytes(const std::string& path, size_t size, uint32_t seed) {
    std::ofstream out(path, std::ios::binary);
    uint32_t state = seed;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        out.put(static_cast<char>(state >> 24));
    }
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Polls until condition holds or timeout passes; returns the condition's last value.
template <typename Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return condition();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace soundtest
