#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

// A bitmap font whose glyphs are known to the pixel. FreeType hands its glyphs over as one-bit
// bitmaps with one byte per row, so the pitch (1) differs from the width.
//   'A': 5 wide, 12 rows, top 10 above the baseline (2 below it), advance 6.
//   'I': 1 wide, 3 rows, standing on the baseline, advance 2.
// Every other code falls back to the font's first glyph. It matches size 9 at 96 dpi (12 px).
namespace tiny_font {

constexpr int kSize = 9;
constexpr int kAWidth = 5;
constexpr int kARows = 12;
constexpr int kATop = 10;
constexpr int kAAdvance = 6;
constexpr int kIAdvance = 2;
// Rows of 'A', top first; bit 4 is the left column.
constexpr unsigned char kARowBits[kARows] = {0x1F, 0x11, 0x11, 0x11, 0x1F, 0x11,
                                             0x11, 0x11, 0x11, 0x11, 0x00, 0x1F};
constexpr unsigned char kIColumn[3] = {1, 0, 1};

inline bool aCovered(int row, int column) {
    return ((kARowBits[row] >> (kAWidth - 1 - column)) & 1) != 0;
}

inline std::string bdf() {
    std::string text =
        "STARTFONT 2.1\n"
        "FONT -test-tiny-medium-r-normal--12-90-96-96-c-60-iso10646-1\n"
        "SIZE 9 96 96\n"
        "FONTBOUNDINGBOX 5 12 0 -2\n"
        "STARTPROPERTIES 2\nFONT_ASCENT 10\nFONT_DESCENT 2\nENDPROPERTIES\n"
        "CHARS 2\n"
        "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 6 0\nBBX 5 12 0 -2\nBITMAP\n";
    for (const unsigned char bits : kARowBits) {
        char row[8];
        std::snprintf(row, sizeof row, "%02X\n", static_cast<unsigned>(bits << 3));
        text += row;
    }
    text +=
        "ENDCHAR\n"
        "STARTCHAR I\nENCODING 73\nSWIDTH 500 0\nDWIDTH 2 0\nBBX 1 3 0 0\nBITMAP\n"
        "80\n00\n80\n"
        "ENDCHAR\nENDFONT\n";
    return text;
}

}  // namespace tiny_font

// Changes to a real TrueType file, as a careless or hostile edit would make them.
namespace truetype_edit {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline uint32_t bigEndian(const std::string& bytes, std::size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Offset of a table, found in the font's table directory; 0 when there is none.
inline std::size_t tableOffset(const std::string& font, const char* tag) {
    const uint32_t tables = bigEndian(font, 4, 2);
    for (uint32_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + 16 * i;
        if (font.compare(entry, 4, tag) == 0) {
            return bigEndian(font, entry + 8, 4);
        }
    }
    return 0;
}

// The font with another units-per-em in its head table: every outline then measures
// unitsPerEm-times larger or smaller against the em.
inline std::string withUnitsPerEm(std::string font, uint16_t unitsPerEm) {
    const std::size_t head = tableOffset(font, "head");
    if (head != 0) {
        font[head + 18] = static_cast<char>(unitsPerEm >> 8);
        font[head + 19] = static_cast<char>(unitsPerEm & 0xFF);
    }
    return font;
}

}  // namespace truetype_edit
