#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace picture_files {

struct Rgba {
    uint8_t r, g, b, a;
};

inline void putBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

inline uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<uint8_t>(c);
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

inline void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    putBigEndian(out, crc32(body));
}

// A zlib stream of stored (uncompressed) deflate blocks.
inline std::string storedZlib(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t at = 0;
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<char>(length & 0xFF));
        out.push_back(static_cast<char>(length >> 8));
        out.push_back(static_cast<char>(~length & 0xFF));
        out.push_back(static_cast<char>((~length >> 8) & 0xFF));
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    uint32_t a = 1;
    uint32_t b = 0;
    for (const char c : raw) {
        a = (a + static_cast<uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

// PNG file bytes for pixels given row by row from the top; RGB unless withAlpha.
inline std::string png(int width, int height, const std::vector<Rgba>& pixels, bool withAlpha) {
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    header += std::string{8, static_cast<char>(withAlpha ? 6 : 2), 0, 0, 0};
    putChunk(out, "IHDR", header);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const Rgba& p = pixels[static_cast<std::size_t>(y) * width + x];
            raw +=
                std::string{static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b)};
            if (withAlpha) {
                raw.push_back(static_cast<char>(p.a));
            }
        }
    }
    putChunk(out, "IDAT", storedZlib(raw));
    putChunk(out, "IEND", "");
    return out;
}

// An 8-bit palette PNG of width by height pixels that all have the given palette index, with a
// palette of the given colours.
inline std::string palettePng(int width, int height, const std::vector<Rgba>& palette,
                              uint8_t index) {
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    header += std::string{8, 3, 0, 0, 0};
    putChunk(out, "IHDR", header);
    std::string colours;
    for (const Rgba& c : palette) {
        colours +=
            std::string{static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
    }
    putChunk(out, "PLTE", colours);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        raw += std::string(static_cast<std::size_t>(width), static_cast<char>(index));
    }
    putChunk(out, "IDAT", storedZlib(raw));
    putChunk(out, "IEND", "");
    return out;
}

// The same PNG with one bit of its IDAT chunk's CRC flipped.
inline std::string withBadCrc(std::string file) {
    const std::size_t type = file.find("IDAT");
    if (type != std::string::npos && type >= 4) {
        const std::size_t length = (static_cast<uint8_t>(file[type - 4]) << 24) |
                                   (static_cast<uint8_t>(file[type - 3]) << 16) |
                                   (static_cast<uint8_t>(file[type - 2]) << 8) |
                                   static_cast<uint8_t>(file[type - 1]);
        file[type + 4 + length] = static_cast<char>(file[type + 4 + length] ^ 0x01);
    }
    return file;
}

// Bits of a JPEG entropy-coded segment, with the 0xFF byte stuffing the format asks for.
class JpegBitWriter {
public:
    void put(uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            current_ = static_cast<uint8_t>((current_ << 1) | ((bits >> i) & 1u));
            if (++filled_ == 8) {
                flushByte();
            }
        }
    }
    std::string finish() {
        while (filled_ != 0) {
            put(1, 1);  // pad with ones
        }
        return out_;
    }

private:
    void flushByte() {
        out_.push_back(static_cast<char>(current_));
        if (current_ == 0xFF) {
            out_.push_back(0);
        }
        current_ = 0;
        filled_ = 0;
    }
    std::string out_;
    uint8_t current_ = 0;
    int filled_ = 0;
};

inline void putSegment(std::string& out, uint8_t marker, const std::string& body) {
    out.push_back(static_cast<char>(0xFF));
    out.push_back(static_cast<char>(marker));
    const std::size_t length = body.size() + 2;
    out.push_back(static_cast<char>(length >> 8));
    out.push_back(static_cast<char>(length & 0xFF));
    out += body;
}

// Baseline JPEG of a picture made of solid 8 by 8 blocks (each block takes the colour of its
// top-left pixel), stored as plain RGB: with only the DC term of each block and a
// quantisation of 1, decoding gives the colours back exactly.
inline std::string jpeg(int width, int height, const std::vector<Rgba>& pixels) {
    std::string out = "\xFF\xD8";
    putSegment(out, 0xDB, std::string(1, '\0') + std::string(64, '\1'));
    std::string frame = {8,
                         static_cast<char>(height >> 8),
                         static_cast<char>(height & 0xFF),
                         static_cast<char>(width >> 8),
                         static_cast<char>(width & 0xFF),
                         3};
    for (const char id : {'R', 'G', 'B'}) {  // these ids mark the channels as RGB
        frame += std::string{id, 0x11, 0};
    }
    putSegment(out, 0xC0, frame);
    // DC table: the usual luminance code lengths for categories 0 to 11.
    const std::string dcCounts = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    std::string dc = std::string(1, 0x00) + dcCounts;
    for (char category = 0; category <= 11; ++category) {
        dc.push_back(category);
    }
    putSegment(out, 0xC4, dc);
    // AC table: end-of-block only, coded as the single bit 0.
    std::string ac = {0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00};
    putSegment(out, 0xC4, ac);
    std::string scan = {3};
    for (const char id : {'R', 'G', 'B'}) {
        scan += std::string{id, 0x00};
    }
    scan += std::string{0, 63, 0};
    putSegment(out, 0xDA, scan);

    // Codes of the DC table above, by category: {code, length}.
    const uint32_t dcCode[12][2] = {{0x0, 2},  {0x2, 3},  {0x3, 3},  {0x4, 3},
                                    {0x5, 3},  {0x6, 3},  {0xE, 4},  {0x1E, 5},
                                    {0x3E, 6}, {0x7E, 7}, {0xFE, 8}, {0x1FE, 9}};
    JpegBitWriter bits;
    int predictor[3] = {0, 0, 0};
    for (int by = 0; by < height; by += 8) {
        for (int bx = 0; bx < width; bx += 8) {
            const Rgba& p = pixels[static_cast<std::size_t>(by) * width + bx];
            const int channel[3] = {p.r, p.g, p.b};
            for (int c = 0; c < 3; ++c) {
                const int value = 8 * (channel[c] - 128);
                const int diff = value - predictor[c];
                predictor[c] = value;
                int category = 0;
                while ((diff < 0 ? -diff : diff) >> category) {
                    ++category;
                }
                bits.put(dcCode[category][0], static_cast<int>(dcCode[category][1]));
                if (category > 0) {
                    const int extra = diff < 0 ? diff + (1 << category) - 1 : diff;
                    bits.put(static_cast<uint32_t>(extra), category);
                }
                bits.put(0, 1);  // end of block
            }
        }
    }
    out += bits.finish();
    out += "\xFF\xD9";
    return out;
}

// The same file with the size in its header changed, and nothing else: a small file whose
// header promises a huge picture. For a PNG the IHDR fields, for a JPEG the first frame header.
inline std::string withHeaderSize(std::string file, uint32_t width, uint32_t height) {
    if (file.compare(0, 4, "\x89PNG") == 0) {
        std::string fields;
        putBigEndian(fields, width);
        putBigEndian(fields, height);
        file.replace(16, 8, fields);
        return file;
    }
    const std::size_t frame = file.find("\xFF\xC0");
    if (frame != std::string::npos) {
        // Marker, length, precision, then height and width.
        file[frame + 5] = static_cast<char>(height >> 8);
        file[frame + 6] = static_cast<char>(height & 0xFF);
        file[frame + 7] = static_cast<char>(width >> 8);
        file[frame + 8] = static_cast<char>(width & 0xFF);
    }
    return file;
}

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};

// Four quadrants, as seen upright: red top-left, green top-right, blue bottom-left, yellow
// bottom-right. Any flip or turn of the picture shows.
inline std::vector<Rgba> quadrants(int width, int height) {
    std::vector<Rgba> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool top = y < height / 2;
            const bool left = x < width / 2;
            pixels.push_back(top ? (left ? kRed : kGreen) : (left ? kBlue : kYellow));
        }
    }
    return pixels;
}

inline std::vector<Rgba> solid(int width, int height, Rgba colour) {
    // NOLINTNEXTLINE(modernize-return-braced-init-list): braces would make a list of two
    return std::vector<Rgba>(static_cast<std::size_t>(width) * height, colour);
}

}  // namespace picture_files
