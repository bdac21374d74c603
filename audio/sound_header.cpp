#include "audio/sound_header.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Rates of real recordings; a rate far below them only makes resampling explode.
constexpr uint32_t kMinRate = 8000;
constexpr uint32_t kMaxRate = 192000;
constexpr uint32_t kMaxChannels = 8;
// Ten minutes: far beyond any effect or tune of ours, and still under 110 MB decoded.
constexpr double kMaxSeconds = 600.0;
constexpr uint32_t kMinBitsPerSample = 4;

uint32_t littleEndian16(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8;
}

uint32_t littleEndian32(const unsigned char* at) {
    return littleEndian16(at) | littleEndian16(at + 2) << 16;
}

SoundHeader refused(const std::string& problem) {
    SoundHeader header;
    header.problem = problem;
    return header;
}

SoundHeader accepted(std::size_t start, std::size_t length, double seconds) {
    SoundHeader header;
    header.ok = true;
    header.start = start;
    header.length = length;
    header.seconds = seconds;
    return header;
}

SoundHeader checkWav(const unsigned char* bytes, std::size_t size) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return refused("not a WAV file");
    }
    // Chunks follow the RIFF header, each an id, a length and its body, padded to even length.
    // Every one must lie within the file: SDL sets aside the whole length the sound data
    // claims before reading it, 4 GB for a file of a few hundred bytes.
    bool formatSeen = false;
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint32_t bitsPerSample = 0;
    uint64_t dataBytes = 0;
    std::size_t at = 12;
    while (at < size && size - at >= 8) {
        const uint32_t length = littleEndian32(bytes + at + 4);
        const std::size_t left = size - at - 8;
        const bool format = std::memcmp(bytes + at, "fmt ", 4) == 0;
        if (format && (length < 16 || length > left)) {
            return refused("not a WAV file");
        }
        if (length > left) {
            return refused("has a chunk running past its end");
        }
        if (format) {
            const unsigned char* fields = bytes + at + 8;
            channels = littleEndian16(fields + 2);
            rate = littleEndian32(fields + 4);
            bitsPerSample = littleEndian16(fields + 14);
            if (channels < 1 || channels > kMaxChannels) {
                return refused(std::to_string(channels) + " channels is not a sound we play");
            }
            if (rate < kMinRate || rate > kMaxRate) {
                return refused(std::to_string(rate) + " Hz is not a sound we play");
            }
            formatSeen = true;
        }
        if (std::memcmp(bytes + at, "data", 4) == 0) {
            dataBytes += length;
        }
        // The last chunk may go without its padding byte.
        at += 8 + static_cast<std::size_t>(length) + (length & 1u);
    }
    if (!formatSeen) {
        return refused("not a WAV file");
    }
    // Counted as if every data chunk were played. SDL reads samples of the size the header
    // states and refuses sizes its formats do not have; none is smaller than 4 bits (ADPCM).
    const uint64_t bits = std::max<uint64_t>(bitsPerSample, kMinBitsPerSample);
    const uint64_t frames = dataBytes * 8 / (bits * channels);  // whole frames only
    return accepted(0, size, static_cast<double>(frames) / rate);
}

// One MPEG audio frame header: its length in bytes and the seconds of sound it holds.
struct Frame {
    std::size_t length = 0;
    double seconds = 0.0;
};

Frame frameAt(const unsigned char* at, std::size_t left) {
    if (left < 4 || at[0] != 0xFF || (at[1] & 0xE0) != 0xE0) {
        return {};
    }
    const int version = (at[1] >> 3) & 3;  // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
    const int layer = (at[1] >> 1) & 3;    // 1: layer III, 2: layer II, 3: layer I
    const int bitrateIndex = at[2] >> 4;
    const int rateIndex = (at[2] >> 2) & 3;
    const int padding = (at[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return {};
    }
    static const int kBitrates[2][3][15] = {
        // MPEG 1: layers I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG 2 and 2.5: layers I, II, III
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int layerIndex = 3 - layer;  // 0: layer I, 1: layer II, 2: layer III
    const int bitrate = kBitrates[mpeg1 ? 0 : 1][layerIndex][bitrateIndex] * 1000;
    const int rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    int samples = 1152;
    std::size_t length = 0;
    if (layerIndex == 0) {
        samples = 384;
        const int bytes = (12 * bitrate / rate + padding) * 4;
        length = static_cast<std::size_t>(bytes);
    } else {
        samples = layerIndex == 2 && !mpeg1 ? 576 : 1152;
        const int bytes = samples / 8 * bitrate / rate + padding;
        length = static_cast<std::size_t>(bytes);
    }
    return {length, static_cast<double>(samples) / rate};
}

// The first bytes SDL_mixer takes for an MP3 of its own: a layer III frame header.
bool startsLayerThree(const unsigned char* at) {
    return at[0] == 0xFF && (at[1] & 0xE6) == 0xE2;
}

SoundHeader checkMp3(const unsigned char* bytes, std::size_t size) {
    std::size_t at = 0;
    if (size >= 10 && std::memcmp(bytes, "ID3", 3) == 0) {
        // An ID3v2 tag: its length is stored in four bytes of seven bits.
        at = 10 + ((static_cast<std::size_t>(bytes[6] & 0x7F) << 21) |
                   (static_cast<std::size_t>(bytes[7] & 0x7F) << 14) |
                   (static_cast<std::size_t>(bytes[8] & 0x7F) << 7) | (bytes[9] & 0x7F));
    } else if (size < 4 || !startsLayerThree(bytes)) {
        return refused("not an MP3 file");
    }
    // Every frame header the decoder could find, walking as it does: frame after frame, and
    // byte by byte where the frames break off.
    double seconds = 0.0;
    std::size_t first = size;
    std::size_t end = 0;
    while (at < size) {
        const Frame frame = frameAt(bytes + at, size - at);
        if (frame.length < 4) {
            ++at;
            continue;
        }
        seconds += frame.seconds;
        if (seconds > kMaxSeconds) {
            return refused("decodes to more than " + std::to_string(static_cast<int>(kMaxSeconds)) +
                           " seconds");
        }
        first = std::min(first, at);
        at += frame.length;
        end = std::min(at, size);
    }
    // What comes before the first frame and after the last is left out: the tags, and
    // whatever else is there.
    if (first >= end || !startsLayerThree(bytes + first)) {
        return refused("not an MP3 file");
    }
    return accepted(first, end - first, seconds);
}

}  // namespace

SoundHeader checkSoundHeader(const unsigned char* bytes, std::size_t size,
                             SoundLayer::SoundType type) {
    if (bytes == nullptr || size == 0) {
        return refused("is empty");
    }
    switch (type) {
        case SoundLayer::SoundType::wav:
            return checkWav(bytes, size);
        case SoundLayer::SoundType::mp3:
            return checkMp3(bytes, size);
        case SoundLayer::SoundType::none:
            break;
    }
    return refused("not a .wav or .mp3 file");
}
