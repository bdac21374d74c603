#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The two kinds of picture the game ships. Nothing else is handed to the decoder.
enum class PictureType { none, png, jpeg };

// The type a picture path promises by its extension (".png", ".jpg" or ".jpeg", any case).
PictureType pictureTypeOfPath(const char* path);

// What a picture's header says, read without decoding anything.
struct PictureHeader {
    bool ok = false;
    uint32_t width = 0;
    uint32_t height = 0;
    std::string problem;  // why the header was refused; empty when ok
};

// Checks that bytes begin as a picture of the expected type (PNG signature and IHDR chunk;
// JPEG start marker and a frame header before the first scan), that its size is at least
// 1 and at most maxSide pixels on each side, that a PNG's chunks all lie within the file,
// up to its end chunk, as do a JPEG's marker segments, and that a palette PNG's palette has
// a colour for every pixel value its bit depth allows.
PictureHeader readPictureHeader(const unsigned char* bytes, std::size_t size, PictureType expected,
                                uint32_t maxSide);
