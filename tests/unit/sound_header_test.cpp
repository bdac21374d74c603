// The checks made on a sound file's first bytes before SDL_mixer decodes it whole.
#include "audio/sound_header.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "sound_test_files.h"
#include "support/capture_stdout.h"

namespace {

using SoundLayer::SoundType;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void put16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A PCM WAV of silence, 8-bit unless said otherwise; extra chunks may come before the format
// chunk, and after the data.
std::string wav(uint32_t rate, uint32_t channels, std::size_t dataBytes = 400,
                const std::string& before = "", uint32_t bits = 8, const std::string& after = "") {
    std::string format;
    put16(format, 1);
    put16(format, channels);
    put32(format, rate);
    put32(format, rate * channels * bits / 8);
    put16(format, channels * bits / 8);
    put16(format, bits);
    std::string body = "WAVE" + before + "fmt ";
    put32(body, static_cast<uint32_t>(format.size()));
    body += format + "data";
    put32(body, static_cast<uint32_t>(dataBytes));
    body += std::string(dataBytes, '\x80') + after;
    std::string file = "RIFF";
    put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

// Frames of the smallest MPEG audio there is: MPEG 2.5 layer III at 8 kbit/s and 8000 Hz,
// 72 bytes holding 72 ms each.
std::string tinyMp3Frames(int count) {
    std::string frame = std::string("\xFF\xE2\x18\x00", 4) + std::string(68, '\0');
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += frame;
    }
    return out;
}

std::string id3Tag(uint32_t length) {
    return std::string("ID3\x04\x00\x00", 6) + static_cast<char>((length >> 21) & 0x7F) +
           static_cast<char>((length >> 14) & 0x7F) + static_cast<char>((length >> 7) & 0x7F) +
           static_cast<char>(length & 0x7F) + std::string(length, '\0');
}

// The same, with a title frame that claims size bytes but holds a few.
std::string id3TagWithTitle(uint32_t size) {
    std::string frame = "TIT2";
    for (const int shift : {21, 14, 7, 0}) {
        frame.push_back(static_cast<char>((size >> shift) & 0x7F));  // seven bits a byte
    }
    frame += std::string("\0\0\0Title", 8);
    std::string tag = id3Tag(static_cast<uint32_t>(frame.size()));
    tag.replace(10, frame.size(), frame);
    return tag;
}

// One MPEG 1 layer II frame at 32 kbit/s and 44100 Hz: a valid frame, but not of the layer
// the game's decoder is chosen by.
std::string layerTwoFrame() {
    return std::string("\xFF\xFD\x10\x00", 4) + std::string(100, '\0');
}

SoundHeader check(const std::string& bytes, SoundType type) {
    return checkSoundHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                            type);
}

struct HeaderCase {
    const char* label;
    std::string bytes;
    SoundType type;
    const char* problem;  // empty: accepted
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.label;
}

std::vector<HeaderCase> headerCases() {
    std::string list = "LIST";
    put32(list, 5);
    list += "abcde";
    list.push_back('\0');  // chunks are padded to an even length
    std::string pastTheEnd = wav(44100, 1);
    pastTheEnd[19] = '\x7F';  // the format chunk's length, now far beyond the file
    std::string dataOfGigabytes = wav(44100, 1);
    const std::size_t dataLength = dataOfGigabytes.find("data") + 4;
    dataOfGigabytes.replace(dataLength, 4, std::string("\x40\xFF\xFF\xFF", 4));
    std::string oddChunkLast = wav(44100, 1) + "LIST";
    put32(oddChunkLast, 5);
    oddChunkLast += "abcde";  // and no padding byte: the file ends here
    // The walk once stepped over the missing padding byte and read on past the end.
    std::string oddChunkOnly = "RIFF";
    put32(oddChunkOnly, 13);
    oddChunkOnly += "WAVELIST";
    put32(oddChunkOnly, 1);
    oddChunkOnly += "a";
    std::string noFormat = "RIFF";
    put32(noFormat, 12);
    noFormat += "WAVEdata";
    put32(noFormat, 0);
    return {
        {"wav", wav(44100, 2), SoundType::wav, ""},
        {"wavWithAChunkBeforeItsFormat", wav(22050, 1, 400, list), SoundType::wav, ""},
        {"wavAtTheLowestRate", wav(8000, 1), SoundType::wav, ""},
        {"wavCalledMp3", wav(44100, 1), SoundType::mp3, "not an MP3 file"},
        {"mp3CalledWav", tinyMp3Frames(3), SoundType::wav, "not a WAV file"},
        {"otherExtension", wav(44100, 1), SoundType::none, "not a .wav or .mp3 file"},
        {"empty", "", SoundType::wav, "is empty"},
        {"riffWithoutWave", std::string("RIFF\x04\0\0\0AVI ", 12), SoundType::wav,
         "not a WAV file"},
        {"wavWithoutFormat", noFormat, SoundType::wav, "not a WAV file"},
        {"wavDataOfGigabytes", dataOfGigabytes, SoundType::wav, "has a chunk running past its end"},
        {"wavCutInItsData", wav(44100, 1).substr(0, 200), SoundType::wav,
         "has a chunk running past its end"},
        {"wavEndingInAnOddChunkWithoutPadding", oddChunkLast, SoundType::wav, ""},
        {"wavOfOneOddChunkWithoutPadding", oddChunkOnly, SoundType::wav, "not a WAV file"},
        {"wavFormatPastTheEnd", pastTheEnd, SoundType::wav, "not a WAV file"},
        // A few hertz resampled to 44100: ten kilobytes became seconds of work and 150 MB.
        {"wavAtOneHertz", wav(1, 1, 10240), SoundType::wav, "1 Hz is not a sound we play"},
        {"wavAtOneHundredHertz", wav(100, 1), SoundType::wav, "100 Hz is not a sound we play"},
        {"wavAboveAnyRealRate", wav(400000, 1), SoundType::wav, "400000 Hz is not a sound we play"},
        {"wavWithoutChannels", wav(44100, 0), SoundType::wav, "0 channels is not a sound we play"},
        {"wavWith255Channels", wav(44100, 255), SoundType::wav,
         "255 channels is not a sound we play"},
        {"mp3", tinyMp3Frames(100), SoundType::mp3, ""},
        {"mp3AfterATag", id3Tag(20) + tinyMp3Frames(100), SoundType::mp3, ""},
        {"mp3OfElevenMinutes", tinyMp3Frames(9200), SoundType::mp3,
         "decodes to more than 600 seconds"},
        {"mp3OfElevenMinutesAfterJunk", id3Tag(4) + "junk" + tinyMp3Frames(9200), SoundType::mp3,
         "decodes to more than 600 seconds"},
        {"textCalledMp3", "not a sound\n", SoundType::mp3, "not an MP3 file"},
        {"mp3TagOnly", id3Tag(40), SoundType::mp3, "not an MP3 file"},
        {"mp3TagLongerThanTheFile", id3Tag(40).substr(0, 20) + tinyMp3Frames(1).substr(0, 10),
         SoundType::mp3, "not an MP3 file"},
        {"mp3LayerTwoAfterATag", id3Tag(4) + layerTwoFrame() + tinyMp3Frames(3), SoundType::mp3,
         "not an MP3 file"},
    };
}

class SoundHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(SoundHeaderTest, AcceptsOnlyItsOwnTypeAtAnAffordableSize) {
    const HeaderCase& c = GetParam();
    const SoundHeader header = check(c.bytes, c.type);
    EXPECT_EQ(header.ok, *c.problem == '\0');
    EXPECT_EQ(header.problem, c.problem);
}

INSTANTIATE_TEST_SUITE_P(Files, SoundHeaderTest, ::testing::ValuesIn(headerCases()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SoundHeader, AnMp3GoesToTheDecoderWithoutTheTagsAroundItsFrames) {
    const std::string frames = tinyMp3Frames(100);
    const std::string trailingTag = "TAG" + std::string(125, 'x');
    const struct {
        const char* label;
        std::string bytes;
        std::size_t start;
    } cases[] = {
        {"bare", frames, 0},
        {"leadingTag", id3Tag(20) + frames, 30},
        {"trailingTag", frames + trailingTag, 0},
        {"both", id3Tag(20) + frames + trailingTag, 30},
        {"junkBeforeTheFrames", id3Tag(4) + "junk" + frames, 18},
    };
    for (const auto& c : cases) {
        const SoundHeader header = check(c.bytes, SoundType::mp3);
        EXPECT_TRUE(header.ok) << c.label << ": " << header.problem;
        EXPECT_EQ(header.start, c.start) << c.label;
        EXPECT_EQ(header.length, frames.size()) << c.label;
    }
    const std::string wave = wav(44100, 1);
    const SoundHeader whole = check(wave, SoundType::wav);
    EXPECT_EQ(whole.start, 0u);
    EXPECT_EQ(whole.length, wave.size());
}

// SDL_mixer copies as many bytes as a tag's frame claims out of a one-kilobyte buffer: a title
// of four megabytes read far past it. The tag must never reach it; the frames still play.
TEST(SoundHeader, ATagFrameLongerThanItsTagNeverReachesTheDecoder) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The tune's first four seconds: short enough to be decoded whole as an effect too.
    const std::string bytes = id3TagWithTitle(4210192) + readFile("sounds/bg.mp3").substr(0, 65536);
    SoundLayer::init(44100, 8);
    // Decoded whole as an effect, and streamed as a loop.
    for (const SoundLayer::SampleMode mode :
         {SoundLayer::SampleMode::oneShot, SoundLayer::SampleMode::loop}) {
        SoundLayer::Sample* const sample =
            SoundLayer::decodeSample(reinterpret_cast<const unsigned char*>(bytes.data()),
                                     bytes.size(), SoundType::mp3, mode);
        ASSERT_NE(sample, nullptr);
        const int play = SoundLayer::play(sample);
        EXPECT_NE(play, 0);
        SoundLayer::stop(play);
    }
    SoundLayer::close();
}

// How long a sound plays, from its header alone: the layer refuses an effect by it before
// decoding a byte.
TEST(SoundHeader, TellsHowLongTheSoundPlays) {
    std::string secondData = "data";
    put32(secondData, 8000);
    secondData += std::string(8000, '\x80');
    const struct {
        const char* label;
        std::string bytes;
        SoundType type;
        double seconds;
    } cases[] = {
        {"eightBitMonoAt8000", wav(8000, 1, 80000), SoundType::wav, 10.0},
        {"sixteenBitStereoAt44100", wav(44100, 2, 176400, "", 16), SoundType::wav, 1.0},
        {"fourBitMono", wav(8000, 1, 4000, "", 4), SoundType::wav, 1.0},
        // No format packs a sample into fewer bits than 4, whatever the header says.
        {"noBitsClaimed", wav(8000, 1, 4000, "", 0), SoundType::wav, 1.0},
        {"twoDataChunks", wav(8000, 1, 8000, "", 8, secondData), SoundType::wav, 2.0},
        {"noData", wav(8000, 1, 0), SoundType::wav, 0.0},
        {"mp3Of100TinyFrames", tinyMp3Frames(100), SoundType::mp3, 7.2},
    };
    for (const auto& c : cases) {
        const SoundHeader header = check(c.bytes, c.type);
        ASSERT_TRUE(header.ok) << c.label << ": " << header.problem;
        EXPECT_NEAR(header.seconds, c.seconds, 1e-9) << c.label;
    }
}

// The game's own sounds pass, and no prefix of them is read past its end (the sanitizer
// build would tell).
TEST(SoundHeader, TheGamesSoundsPassAndTheirPrefixesAreSafe) {
    const std::pair<const char*, SoundType> files[] = {
        {"sounds/bg.mp3", SoundType::mp3},     {"sounds/hitramp.wav", SoundType::wav},
        {"sounds/rampin.wav", SoundType::wav}, {"sounds/rampout.wav", SoundType::wav},
        {"sounds/spawn.wav", SoundType::wav},  {"sounds/good.wav", SoundType::wav},
        {"sounds/bad.wav", SoundType::wav},    {"sounds/elife.wav", SoundType::wav},
    };
    for (const auto& [path, type] : files) {
        const std::string bytes = readFile(path);
        ASSERT_GT(bytes.size(), 1000u) << path;
        const SoundHeader whole = check(bytes, type);
        EXPECT_TRUE(whole.ok) << path << ": " << whole.problem;
        for (std::size_t n = 0; n < 300; ++n) {
            const std::string prefix = bytes.substr(0, n);
            check(prefix, type);
        }
    }
}

// Refused before decoding, with the reason on the file's one line, and silent afterwards.
TEST(SoundHeader, ABombIsRefusedUnreadWithItsReason) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir folder;
    const std::string path = folder.write("hitramp.wav", wav(100, 1, 20000));
    SoundManager sounds;
    sounds.init();
    CaptureStdout out;
    sounds.loadSound(path.c_str(), "hitramp");
    EXPECT_EQ(sounds.samples[0], nullptr);
    EXPECT_EQ(sounds.play("hitramp"), 0);
    EXPECT_EQ(out.take(), "Couldn't load sound " + path + ": 100 Hz is not a sound we play\n");
}

}  // namespace
