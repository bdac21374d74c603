// What reaches the output: SDL's disk driver writes the mix to a file at the real pace,
// standing in for a sound card.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "sound_test_files.h"
#include "support/capture_stdout.h"

namespace {

using namespace std::chrono_literals;

constexpr long kBytesPerSecond = 44100L * 2 * 4;  // float stereo

long bytesAt(double seconds) {
    return static_cast<long>(seconds * kBytesPerSecond) & ~7L;
}

class SoundOutputTest : public ::testing::Test {
protected:
    SoundOutputTest() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        soundtest::writeToneWav(shortTone, 0.2);
        soundtest::writeToneWav(loopTone, 0.1);
        // A whole number of cycles per mix buffer of 1024 frames: two plays started any
        // whole number of buffers apart add up in phase.
        soundtest::writeToneWav(bufferTone, 0.3, 44100.0 / 1024.0 * 10.0, 0.4);
    }

    void open() {
        sounds.init();
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        EXPECT_EQ(rate, 44100);
        EXPECT_EQ(format, AUDIO_F32SYS);
        EXPECT_EQ(channels, 2);
    }

    long written() const {
        std::error_code error;
        const auto size = std::filesystem::file_size(output, error);
        return error ? 0 : static_cast<long>(size);
    }

    // Waits until the output holds at least bytes.
    void waitForOutput(long bytes) {
        ASSERT_TRUE(soundtest::waitUntil([&] { return written() >= bytes; }, 20s))
            << "the disk output stalled at " << written() << " bytes";
    }

    // Largest sample magnitude in [from, to) bytes of the output, on the 16-bit scale.
    int peak(long from, long to) const {
        std::ifstream in(output, std::ios::binary);
        in.seekg(from);
        std::vector<float> samples(static_cast<size_t>((to - from) / 4));
        in.read(reinterpret_cast<char*>(samples.data()),
                static_cast<std::streamsize>(samples.size() * 4));
        float largest = 0.0f;
        for (const float s : samples) {
            largest = std::max(largest, std::fabs(s));
        }
        return static_cast<int>(largest * 32767.0f);
    }

    TempDir folder;
    const std::string output = folder.file("mix.raw");
    const std::string shortTone = folder.file("short.wav");
    const std::string loopTone = folder.file("loop.wav");
    const std::string bufferTone = folder.file("buffer.wav");
    SoundManager sounds;
};

TEST_F(SoundOutputTest, APlayedSampleReachesTheOutputOnce) {
    open();
    sounds.loadSound(shortTone.c_str(), "good");
    waitForOutput(bytesAt(0.2));
    const long start = written();
    ASSERT_NE(sounds.play("good"), 0);
    waitForOutput(start + bytesAt(1.0));

    EXPECT_EQ(peak(0, start), 0) << "sound before anything was played";
    // The tone has amplitude 0.5 of full scale.
    EXPECT_GT(peak(start, start + bytesAt(0.5)), 12000);
    // A one-shot sample of 0.2 s is long over after 0.5 s, whatever was still buffered.
    EXPECT_EQ(peak(start + bytesAt(0.5), start + bytesAt(1.0)), 0);
}

TEST_F(SoundOutputTest, ALoopRepeatsUntilStopAllSilencesIt) {
    open();
    sounds.loadLoop(loopTone.c_str(), "bg");
    const long start = written();
    ASSERT_NE(sounds.play("bg"), 0);
    waitForOutput(start + bytesAt(0.8));
    // Long past the 0.1 s of the sample itself, it still sounds.
    EXPECT_GT(peak(start + bytesAt(0.5), start + bytesAt(0.8)), 12000);

    sounds.stopAll();
    const long stopped = written();
    waitForOutput(stopped + bytesAt(1.0));
    // Allow for the mix already on its way to the file when the stop came.
    EXPECT_EQ(peak(stopped + bytesAt(0.25), stopped + bytesAt(1.0)), 0);
}

TEST_F(SoundOutputTest, TwoQuickPlaysOfOneEffectOverlap) {
    open();
    sounds.loadSound(bufferTone.c_str(), "good");
    const long start = written();
    ASSERT_NE(sounds.play("good"), 0);
    ASSERT_NE(sounds.play("good"), 0);
    waitForOutput(start + bytesAt(0.6));
    // One play peaks at 0.4 of full scale (13107); both together near 0.8.
    EXPECT_GT(peak(start, start + bytesAt(0.6)), 20000);
}

TEST_F(SoundOutputTest, WritesNoLineWhenADeviceOpens) {
    CaptureStdout out;
    open();
    EXPECT_FALSE(SoundLayer::outputIsNull());
    EXPECT_EQ(out.take(), "");
}

}  // namespace
