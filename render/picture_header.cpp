#include "render/picture_header.h"

#include <cstring>
#include <string>

#include "core/path_extension.h"

namespace {

const char* typeName(PictureType type) {
    return type == PictureType::png ? "PNG" : "JPEG";
}

uint32_t bigEndian16(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) << 8 | at[1];
}

uint32_t bigEndian32(const unsigned char* at) {
    return bigEndian16(at) << 16 | bigEndian16(at + 2);
}

struct Size {
    bool found = false;
    uint32_t width = 0;
    uint32_t height = 0;
};

Size pngSize(const unsigned char* bytes, std::size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk, which must come first: length 13, type, width, height.
    if (size < 8 + 8 + 13 || std::memcmp(bytes, kSignature, 8) != 0 ||
        bigEndian32(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        return {};
    }
    return {true, bigEndian32(bytes + 16), bigEndian32(bytes + 20)};
}

enum class PngChunks { fit, runPastTheEnd, noEnd };

struct PngWalk {
    PngChunks chunks = PngChunks::noEnd;
    std::size_t paletteEntries = 0;  // of the first PLTE chunk; 0 without one
};

// Whether every chunk after the signature lies within the file, up to an IEND that does.
// libpng sets aside (and clears) the whole length a chunk claims before reading it: up to
// 2 GB, for a text chunk in a file of a few hundred bytes. And DevIL does not tell libpng
// when the file has ended, so reading on past the end takes stale bytes for a chunk header,
// which can promise as much again, or keep libpng reading forever.
PngWalk walkPngChunks(const unsigned char* bytes, std::size_t size) {
    PngWalk walk;
    std::size_t at = 8;
    while (size - at >= 8) {
        const std::size_t length = bigEndian32(bytes + at);
        const std::size_t left = size - at - 8;  // after the length and the type
        if (length > left || left - length < 4) {
            walk.chunks = PngChunks::runPastTheEnd;  // its data and CRC do
            return walk;
        }
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) {
            walk.chunks = PngChunks::fit;
            return walk;
        }
        if (std::memcmp(bytes + at + 4, "PLTE", 4) == 0 && walk.paletteEntries == 0) {
            walk.paletteEntries = length / 3;
        }
        at += 8 + length + 4;
    }
    return walk;
}

// DevIL turns a palette picture into colours by looking every pixel up in the palette as
// given, without a bound: a pixel value past its end reads whatever lies after it on the heap.
// So the palette must hold a colour for every value the pixels' bit depth can take.
std::string paletteProblem(const unsigned char* bytes, std::size_t paletteEntries) {
    constexpr unsigned char kPaletteColourType = 3;
    const unsigned depth = bytes[24];
    if (bytes[25] != kPaletteColourType) {
        return "";
    }
    if (depth > 8) {
        return "has palette pixels of " + std::to_string(depth) + " bits";
    }
    const std::size_t needed = std::size_t{1} << depth;
    if (paletteEntries < needed) {
        return "has a palette of " + std::to_string(paletteEntries) +
               (paletteEntries == 1 ? " colour for " : " colours for ") + std::to_string(depth) +
               "-bit pixels, which need " + std::to_string(needed);
    }
    return "";
}

// Start-of-frame markers: every SOFn except DHT (C4), JPG (C8) and DAC (CC).
bool isFrameMarker(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Whether every marker segment of a JPEG lies within the file, found as libjpeg finds them:
// anything between segments, the coded data of a scan included, is passed over up to the next
// marker (a 0xFF byte followed by neither 0x00, which stuffs a data byte, nor more 0xFF fill).
// libjpeg passes over a segment it does not read by its length, and past the end DevIL's
// source never moves on, so skipping there goes on forever.
bool jpegSegmentsFit(const unsigned char* bytes, std::size_t size) {
    std::size_t at = 2;
    while (at + 1 < size) {
        if (bytes[at] != 0xFF || bytes[at + 1] == 0x00 || bytes[at + 1] == 0xFF) {
            ++at;
            continue;
        }
        const unsigned char marker = bytes[at + 1];
        at += 2;
        if (marker == 0xD9) {
            return true;  // the end: nothing after it is read
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            continue;  // markers without a length
        }
        if (size - at < 2 || bigEndian16(bytes + at) > size - at) {
            return false;
        }
        at += bigEndian16(bytes + at);
    }
    return true;
}

Size jpegSize(const unsigned char* bytes, std::size_t size) {
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) {
        return {};
    }
    std::size_t at = 2;
    while (at < size) {
        if (bytes[at] != 0xFF) {
            return {};  // segments follow each other directly until the first scan
        }
        while (at < size && bytes[at] == 0xFF) {
            ++at;  // fill bytes
        }
        if (at >= size) {
            return {};
        }
        const unsigned char marker = bytes[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue;  // markers without a length
        }
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || marker == 0x00) {
            return {};  // a second start, the end or a scan before any frame header
        }
        if (size - at < 2) {
            return {};
        }
        const std::size_t length = bigEndian16(bytes + at);
        if (length < 2 || length > size - at) {
            return {};
        }
        if (isFrameMarker(marker)) {
            // Length, precision, height, width, component count.
            if (length < 8) {
                return {};
            }
            return {true, bigEndian16(bytes + at + 5), bigEndian16(bytes + at + 3)};
        }
        at += length;
    }
    return {};
}

}  // namespace

PictureType pictureTypeOfPath(const char* path) {
    if (hasExtension(path, ".png")) {
        return PictureType::png;
    }
    if (hasExtension(path, ".jpg") || hasExtension(path, ".jpeg")) {
        return PictureType::jpeg;
    }
    return PictureType::none;
}

PictureHeader readPictureHeader(const unsigned char* bytes, std::size_t size, PictureType expected,
                                uint32_t maxSide) {
    PictureHeader header;
    if (expected == PictureType::none) {
        header.problem = "not a .png or .jpg file";
        return header;
    }
    if (bytes == nullptr || size == 0) {
        header.problem = "is empty";
        return header;
    }
    const Size found = bytes == nullptr               ? Size{}
                       : expected == PictureType::png ? pngSize(bytes, size)
                                                      : jpegSize(bytes, size);
    if (!found.found) {
        header.problem = std::string("not a ") + typeName(expected) + " file";
        return header;
    }
    header.width = found.width;
    header.height = found.height;
    if (found.width == 0 || found.height == 0) {
        header.problem = "has no pixels";
        return header;
    }
    if (found.width > maxSide || found.height > maxSide) {
        header.problem = std::to_string(found.width) + " by " + std::to_string(found.height) +
                         " pixels is more than " + std::to_string(maxSide) + " on a side";
        return header;
    }
    if (expected == PictureType::jpeg && !jpegSegmentsFit(bytes, size)) {
        header.problem = "has a segment running past its end";
        return header;
    }
    if (expected == PictureType::png) {
        const PngWalk walk = walkPngChunks(bytes, size);
        if (walk.chunks != PngChunks::fit) {
            header.problem = walk.chunks == PngChunks::noEnd ? "ends before its end chunk"
                                                             : "has a chunk running past its end";
            return header;
        }
        header.problem = paletteProblem(bytes, walk.paletteEntries);
        if (!header.problem.empty()) {
            return header;
        }
    }
    header.ok = true;
    return header;
}
