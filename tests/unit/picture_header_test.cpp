// The checks made on a picture file's first bytes before any decoder sees it.
#include "render/picture_header.h"

#include <IL/il.h>
#include <gtest/gtest.h>

#include <string>

#include "picture_test_files.h"
#include "render/picture_decoder.h"

namespace {

using picture_files::jpeg;
using picture_files::kRed;
using picture_files::palettePng;
using picture_files::png;
using picture_files::quadrants;
using picture_files::Rgba;
using picture_files::withHeaderSize;

// Checks that a picture file's type, size and chunk or segment layout are judged from its bytes,
// and that the decoder abides by that verdict. Small PNG and JPEG files are built in memory, then
// cut, relabelled or patched; each variant in the table goes through check into readPictureHeader,
// and its flag and exact problem text are compared. Further tests run the prefixes of the good
// files, map paths to types and hand whole files to DecodedPicture. The two good files are shared
// statics, copied before any change, and some loops tell them apart by address.
constexpr uint32_t kLimit = 4096;

// The length comes from the string's size, not from a terminator, so zero bytes inside a file
// count like any others.
PictureHeader check(const std::string& bytes, PictureType type, uint32_t limit = kLimit) {
    return readPictureHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                             type, limit);
}

// Built on first use, so headerCases can call it whenever googletest asks for the parameters. The
// reference names the same object on each call, which the comparisons with &goodPng() further down
// rely on.
const std::string& goodPng() {
    static const std::string file = png(16, 8, quadrants(16, 8), false);
    return file;
}

const std::string& goodJpeg() {
    static const std::string file = jpeg(24, 16, quadrants(24, 16));
    return file;
}

// A JPEG with an application segment and a comment ahead of its frame header, as cameras and
// editors write them.
std::string jpegWithSegmentsFirst() {
    // This is a copy, so the insertion leaves the shared file as it was.
    std::string file = goodJpeg();
    std::string extra;
    // The explicit 14 is needed because the body holds zero bytes; without it the string would
    // stop after "JFIF".
    picture_files::putSegment(extra, 0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    picture_files::putSegment(extra, 0xFE, "made by hand");
    // Offset 2 is just behind the start marker. The two segments take 18 and 16 bytes, so the
    // frame header moves from offset 71 to 105 and can be found only by stepping over what
    // precedes it.
    file.insert(2, extra);
    return file;
}

// The PNG with a text chunk of five bytes after its header chunk, whose length field says
// claimed instead.
std::string withTextChunk(const std::string& file, uint32_t claimed) {
    std::string chunk;
    picture_files::putChunk(chunk, "tEXt", std::string("a\0bcd", 5));
    std::string length;
    picture_files::putBigEndian(length, claimed);
    // The first four bytes of a chunk are its length, which the CRC does not cover, so the
    // checksum still matches the type and data. With claimed 5 the same bytes are written back and
    // the file stays good; with 0x64000007 the chunk claims about 1.6 GB.
    chunk.replace(0, 4, length);
    std::string out = file;
    out.insert(8 + 25, chunk);  // after the signature and IHDR
    return out;
}

// One file with the verdict expected for it. problem is empty in the rows that are ok and is
// otherwise the exact text.
struct HeaderCase {
    const char* label;
    std::string bytes;
    PictureType type;
    uint32_t limit;
    bool ok;
    uint32_t width;
    uint32_t height;
    const char* problem;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// HeaderCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.label;
}

// The limit is inclusive and applies to each side: 4096 by 4096 passes, 4097 by 1 does not.
// Refusals made before a size is known carry 0 by 0, later ones the size that was read.
// withHeaderSize leaves the IHDR checksum stale, yet pngAtTheLimit expects ok, so the header check
// must not insist on that checksum. The palette rows use index 0, which a palette of one colour
// does have, so it is the palette's length that decides.
std::vector<HeaderCase> headerCases() {
    const std::string& p = goodPng();
    const std::string& j = goodJpeg();
    // A signature followed directly by the start of an IDAT chunk of length 0, 16 bytes in all,
    // with no IHDR.
    const std::string afterSignature = p.substr(0, 8) + std::string(4, '\0') + "IDAT";
    // The segment's length field says 0x4000, that is 16384 bytes, but only the five of "short"
    // follow it.
    std::string longSegment = j.substr(0, 2) + std::string("\xFF\xE1\x40\x00", 4) + "short";
    // Puts a scan header with an empty body (length 2 counts just the length field itself) ahead
    // of the tables and the frame header, so the scan comes before any size is given.
    std::string scanFirst = std::string("\xFF\xD8\xFF\xDA\x00\x02", 6) + j.substr(2);
    // The cuts rest on how the builders end a file. A PNG closes with a 12-byte IEND chunk, so
    // cutting 12 stops at a chunk boundary, while cutting 20 also takes the CRC and last 4 data
    // bytes of IDAT. A JPEG closes with a 2-byte end marker; cutting 4 takes two bytes of coded
    // data as well, which the header check accepts and leaves to the decoder. After a scan, a
    // repeated 0xFF is fill, 0xFF 0xD0 a restart marker and 0xFF 0x00 a data byte, none of them
    // followed by a length.
    return {
        {"png", p, PictureType::png, kLimit, true, 16, 8, ""},
        {"jpeg", j, PictureType::jpeg, kLimit, true, 24, 16, ""},
        {"jpegWithSegmentsFirst", jpegWithSegmentsFirst(), PictureType::jpeg, kLimit, true, 24, 16,
         ""},
        {"pngCalledJpeg", p, PictureType::jpeg, kLimit, false, 0, 0, "not a JPEG file"},
        {"jpegCalledPng", j, PictureType::png, kLimit, false, 0, 0, "not a PNG file"},
        {"otherExtension", p, PictureType::none, kLimit, false, 0, 0, "not a .png or .jpg file"},
        {"emptyPng", "", PictureType::png, kLimit, false, 0, 0, "is empty"},
        {"emptyJpeg", "", PictureType::jpeg, kLimit, false, 0, 0, "is empty"},
        {"pngCutInHeader", p.substr(0, 20), PictureType::png, kLimit, false, 0, 0,
         "not a PNG file"},
        {"pngWithoutHeaderChunk", afterSignature, PictureType::png, kLimit, false, 0, 0,
         "not a PNG file"},
        {"jpegStartOnly", j.substr(0, 4), PictureType::jpeg, kLimit, false, 0, 0,
         "not a JPEG file"},
        {"jpegSegmentPastTheEnd", longSegment, PictureType::jpeg, kLimit, false, 0, 0,
         "not a JPEG file"},
        {"jpegScanBeforeFrame", scanFirst, PictureType::jpeg, kLimit, false, 0, 0,
         "not a JPEG file"},
        {"pngHuge", withHeaderSize(p, 30000, 30000), PictureType::png, kLimit, false, 30000, 30000,
         "30000 by 30000 pixels is more than 4096 on a side"},
        {"jpegHuge", withHeaderSize(j, 30000, 30000), PictureType::jpeg, kLimit, false, 30000,
         30000, "30000 by 30000 pixels is more than 4096 on a side"},
        {"pngOneSideTooWide", withHeaderSize(p, 4097, 1), PictureType::png, kLimit, false, 4097, 1,
         "4097 by 1 pixels is more than 4096 on a side"},
        {"pngAtTheLimit", withHeaderSize(p, 4096, 4096), PictureType::png, kLimit, true, 4096, 4096,
         ""},
        {"pngLargestFieldValue", withHeaderSize(p, 0xFFFFFFFFu, 2), PictureType::png, kLimit, false,
         0xFFFFFFFFu, 2, "4294967295 by 2 pixels is more than 4096 on a side"},
        {"jpegOverASmallerLimit", j, PictureType::jpeg, 20, false, 24, 16,
         "24 by 16 pixels is more than 20 on a side"},
        {"pngCutInItsPixels", p.substr(0, p.size() - 20), PictureType::png, kLimit, false, 16, 8,
         "has a chunk running past its end"},
        {"pngTextChunkOfGigabytes", withTextChunk(p, 0x64000007), PictureType::png, kLimit, false,
         16, 8, "has a chunk running past its end"},
        {"pngWithATextChunk", withTextChunk(p, 5), PictureType::png, kLimit, true, 16, 8, ""},
        {"pngEndingAtAChunkBoundary", p.substr(0, p.size() - 12), PictureType::png, kLimit, false,
         16, 8, "ends before its end chunk"},
        {"pngEndingInAChunkHeader", p.substr(0, p.size() - 12) + "\x60\x82", PictureType::png,
         kLimit, false, 16, 8, "ends before its end chunk"},
        {"jpegSegmentPastTheEndAfterItsScan",
         j.substr(0, j.size() - 2) + std::string("\xFF\xE7\x01\x00", 4) + "short",
         PictureType::jpeg, kLimit, false, 24, 16, "has a segment running past its end"},
        {"jpegCutInItsScan", j.substr(0, j.size() - 4), PictureType::jpeg, kLimit, true, 24, 16,
         ""},
        {"jpegWithFillBytesAndRestartMarkers",
         j.substr(0, j.size() - 2) + std::string("\xFF\xFF\xD0\x12\xFF\x00\xFF\xD9", 8),
         PictureType::jpeg, kLimit, true, 24, 16, ""},
        {"pngNoWidth", withHeaderSize(p, 0, 8), PictureType::png, kLimit, false, 0, 8,
         "has no pixels"},
        // A palette picture's pixels must not index past its palette, whatever they hold.
        {"paletteOfOneForEightBits", palettePng(2, 2, {kRed}, 0), PictureType::png, kLimit, false,
         2, 2, "has a palette of 1 colour for 8-bit pixels, which need 256"},
        {"paletteOf255ForEightBits", palettePng(2, 2, std::vector<Rgba>(255, kRed), 0),
         PictureType::png, kLimit, false, 2, 2,
         "has a palette of 255 colours for 8-bit pixels, which need 256"},
        {"paletteFullForEightBits", palettePng(2, 2, std::vector<Rgba>(256, kRed), 0),
         PictureType::png, kLimit, true, 2, 2, ""},
        {"paletteEmpty", palettePng(2, 2, {}, 0), PictureType::png, kLimit, false, 2, 2,
         "has a palette of 0 colours for 8-bit pixels, which need 256"},
        {"jpegNoHeight", withHeaderSize(j, 24, 0), PictureType::jpeg, kLimit, false, 24, 0,
         "has no pixels"},
    };
}

class PictureHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaderTest, AcceptsOnlyItsOwnTypeAtAUsableSize) {
    const HeaderCase& c = GetParam();
    const PictureHeader header = check(c.bytes, c.type, c.limit);
    EXPECT_EQ(header.ok, c.ok);
    EXPECT_EQ(header.problem, c.problem);
    // Zero for both means the row expects no particular size. One zero side is still compared, as
    // in pngNoWidth with 0 by 8.
    if (c.width != 0 || c.height != 0) {
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
    }
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, PictureHeaderTest, ::testing::ValuesIn(headerCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// Every prefix of a good file is either refused or read as the same header, and none is read
// past its end (the sanitizer build would tell).
TEST(PictureHeader, EveryPrefixIsSafe) {
    for (const std::string* file : {&goodPng(), &goodJpeg()}) {
        const PictureType type = file == &goodPng() ? PictureType::png : PictureType::jpeg;
        const PictureHeader whole = check(*file, type);
        // The prefixes are measured against this header, so there is no point in going on if the
        // whole file is refused.
        ASSERT_TRUE(whole.ok);
        for (std::size_t n = 0; n < file->size(); ++n) {
            // A copy of its own, so that a read beyond n leaves the prefix instead of landing
            // unnoticed in the rest of the good file.
            const std::string prefix = file->substr(0, n);
            const PictureHeader header = readPictureHeader(
                reinterpret_cast<const unsigned char*>(prefix.data()), n, type, kLimit);
            if (header.ok) {
                EXPECT_EQ(header.width, whole.width);
                EXPECT_EQ(header.height, whole.height);
            }
        }
    }
}

TEST(PictureTypeOfPath, ReadsTheExtensionInAnyCase) {
    // The last dot counts only within the file name: "./img.png/picture" has its dot in a
    // directory and "png" has none, so both give none.
    const std::pair<const char*, PictureType> cases[] = {
        {"./img/fg.png", PictureType::png},       {"./img/bg.jpg", PictureType::jpeg},
        {"PHOTO.JPEG", PictureType::jpeg},        {"a.PnG", PictureType::png},
        {"./img/splash.gif", PictureType::none},  {"png", PictureType::none},
        {"./img.png/picture", PictureType::none}, {"", PictureType::none},
    };
    for (const auto& [path, type] : cases) {
        EXPECT_EQ(pictureTypeOfPath(path), type) << path;
    }
    // A null path is a permitted argument and gives the same answer as an empty one.
    EXPECT_EQ(pictureTypeOfPath(nullptr), PictureType::none);
}

// The decoder gets only what the header check let through, and must agree with it.
TEST(DecodedPicture, DecodesGoodFilesAndRefusesTheRestBeforeDecoding) {
    const std::string& p = goodPng();
    const auto* bytes = reinterpret_cast<const unsigned char*>(p.data());
    const DecodedPicture good(bytes, p.size(), PictureType::png, kLimit);
    EXPECT_TRUE(good.ok());
    EXPECT_EQ(good.problem(), "");

    // The same good PNG bytes under the other type: the declared type decides, and the content is
    // not used to correct it.
    const DecodedPicture wrongType(bytes, p.size(), PictureType::jpeg, kLimit);
    EXPECT_FALSE(wrongType.ok());
    EXPECT_EQ(wrongType.problem(), "not a JPEG file");

    const std::string huge = withHeaderSize(goodJpeg(), 30000, 30000);
    const DecodedPicture bomb(reinterpret_cast<const unsigned char*>(huge.data()), huge.size(),
                              PictureType::jpeg, kLimit);
    EXPECT_FALSE(bomb.ok());
    // The header check's own wording, which shows that the refusal came from there. At three bytes
    // a pixel the promised picture would need 2.7 GB.
    EXPECT_EQ(bomb.problem(), "30000 by 30000 pixels is more than 4096 on a side");

    // Right header, broken body (cut in its coded data): the decoder fails, and its error
    // gives the reason.
    const std::string cut = goodJpeg().substr(0, goodJpeg().size() - 8);
    // The eight bytes cut are the end marker and six of coded data.
    const DecodedPicture truncated(reinterpret_cast<const unsigned char*>(cut.data()), cut.size(),
                                   PictureType::jpeg, kLimit);
    EXPECT_FALSE(truncated.ok());
    EXPECT_EQ(truncated.problem(), "ends before its pixels do");
}

// DevIL hands out the names of deleted images again, so the next name stays the same only if
// every picture, decoded or failed, let go of its image. (DevIL's own leaks are suppressed in
// the sanitizer builds, so this is what tells ours.)
TEST(DecodedPicture, LetsGoOfItsImageWhetherItDecodedOrNot) {
    // Must come before nextName, which calls DevIL directly and before any picture has been made.
    initDevIL();
    // Takes a name and gives it straight back, so that asking does not itself change the next
    // answer.
    const auto nextName = [] {
        ILuint name = 0;
        ilGenImages(1, &name);
        ilDeleteImages(1, &name);
        return name;
    };
    const ILuint before = nextName();
    // The header passes and the decoder fails: the pixels no longer match their checksum.
    const std::string damaged = [] {
        std::string file = goodPng();
        // Skips the 12 bytes of IEND, then goes 10 back: 4 of chunk CRC, 4 of zlib checksum and
        // the last 2 pixel bytes. In this 460-byte file that is offset 438, the green of the last
        // pixel, which turns from 0xFF to 0xAA. No length changes, so the chunk walk still
        // succeeds.
        file[file.size() - 12 - 10] ^= 0x55;
        return file;
    }();
    ASSERT_TRUE(check(damaged, PictureType::png).ok);
    for (const std::string* file : {&goodPng(), &goodJpeg(), &damaged}) {
        const PictureType type = file == &goodJpeg() ? PictureType::jpeg : PictureType::png;
        // Destroyed at the end of each pass, so all three pictures are gone before the name is
        // asked for again.
        const DecodedPicture picture(reinterpret_cast<const unsigned char*>(file->data()),
                                     file->size(), type, kLimit);
        EXPECT_EQ(picture.ok(), file != &damaged);
    }
    EXPECT_EQ(nextName(), before);
}

}  // namespace
