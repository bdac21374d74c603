// The game's own sound files, as the mixer decodes them: present, of sensible length and
// level, and a background tune that loops without a seam.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/sound_layer.h"

namespace {

constexpr double kFramesPerSecond = 44100.0;

struct Decoded {
    std::vector<int16_t> samples;  // interleaved stereo, as the mixer holds them
    size_t frames() const { return samples.size() / 2; }
    double seconds() const { return static_cast<double>(frames()) / kFramesPerSecond; }
};

class SoundAssetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SoundLayer::init(44100, 32);
    }
    static void TearDownTestSuite() { SoundLayer::close(); }

    static Decoded decode(const std::string& path) {
        Decoded decoded;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (chunk != nullptr) {
            // The mixer holds float samples; on the 16-bit scale they read as a card gets them.
            const auto* data = reinterpret_cast<const float*>(chunk->abuf);
            for (size_t i = 0; i < chunk->alen / sizeof(float); ++i) {
                const float s = std::clamp(data[i], -1.0f, 1.0f) * 32767.0f;
                decoded.samples.push_back(static_cast<int16_t>(std::lround(s)));
            }
            Mix_FreeChunk(chunk);
        }
        return decoded;
    }
};

int peakOf(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

double rmsOf(const std::vector<int16_t>& samples, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

struct EffectCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
};

void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.file;
}

class SoundEffectFileTest : public SoundAssetsTest,
                            public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SoundEffectFileTest, IsShortAndClearlyAudible) {
    const EffectCase& c = GetParam();
    const Decoded sound = decode(std::string("./sounds/") + c.file);
    ASSERT_FALSE(sound.samples.empty()) << c.file << ": " << Mix_GetError();
    EXPECT_GE(sound.seconds(), c.minSeconds);
    EXPECT_LE(sound.seconds(), c.maxSeconds);
    const int peak = peakOf(sound.samples, 0, sound.samples.size());
    EXPECT_GT(peak, 32767 / 10) << "hardly there";
    EXPECT_LT(peak, 32000) << "clips";
    // Starts and ends at rest, so it neither clicks in nor clicks out.
    EXPECT_LT(std::abs(sound.samples.front()), 300);
    EXPECT_LT(std::abs(sound.samples.back()), 300);
}

INSTANTIATE_TEST_SUITE_P(
    Game, SoundEffectFileTest,
    ::testing::Values(EffectCase{"hitramp.wav", 0.05, 0.6}, EffectCase{"rampin.wav", 0.05, 0.4},
                      EffectCase{"rampout.wav", 0.05, 0.4}, EffectCase{"spawn.wav", 0.2, 1.0},
                      EffectCase{"good.wav", 0.3, 1.5}, EffectCase{"bad.wav", 0.2, 1.0},
                      EffectCase{"elife.wav", 0.5, 1.5}),
    [](const ::testing::TestParamInfo<EffectCase>& info) {
        const std::string file = info.param.file;
        return file.substr(0, file.find('.'));
    });

TEST_F(SoundAssetsTest, TheTwoSwitchSoundsDiffer) {
    const Decoded in = decode("./sounds/rampin.wav");
    const Decoded out = decode("./sounds/rampout.wav");
    ASSERT_FALSE(in.samples.empty());
    ASSERT_FALSE(out.samples.empty());
    EXPECT_NE(in.samples, out.samples);
}

TEST_F(SoundAssetsTest, BackgroundTuneLoopsWithoutASeam) {
    ASSERT_LT(std::filesystem::file_size("./sounds/bg.mp3"), 1024u * 1024u);
    const Decoded tune = decode("./sounds/bg.mp3");
    ASSERT_FALSE(tune.samples.empty()) << Mix_GetError();
    EXPECT_GE(tune.seconds(), 30.0);
    EXPECT_LE(tune.seconds(), 60.0);

    const std::vector<int16_t>& s = tune.samples;
    const size_t n = s.size();
    EXPECT_LT(peakOf(s, 0, n), 32000) << "clips";
    const double overall = rmsOf(s, 0, n);
    EXPECT_GT(overall, 300.0);
    // Still playing at both ends: the loop neither fades out nor starts from silence.
    const size_t half = static_cast<size_t>(kFramesPerSecond) & ~size_t{1};
    EXPECT_GT(rmsOf(s, 0, half), 0.3 * overall);
    EXPECT_GT(rmsOf(s, n - half, n), 0.3 * overall);
    // No step where the end meets the start, in either channel.
    for (size_t channel = 0; channel < 2; ++channel) {
        const int seam = std::abs(s[channel] - s[n - 2 + channel]);
        EXPECT_LT(seam, 1600) << "channel " << channel;
    }
    // No constant offset that would thump at each restart.
    for (size_t channel = 0; channel < 2; ++channel) {
        double sum = 0.0;
        for (size_t i = channel; i < n; i += 2) {
            sum += s[i];
        }
        const size_t frames = n / 2;
        EXPECT_LT(std::abs(sum / static_cast<double>(frames)), 100.0) << "channel " << channel;
    }
}

// Loudest 100 ms of a sound, as RMS on the 16-bit scale.
double loudestTenth(const std::vector<int16_t>& s) {
    const size_t window = static_cast<size_t>(kFramesPerSecond / 10) * 2;
    double loudest = 0.0;
    for (size_t from = 0; from + window <= s.size(); from += window / 4) {
        loudest = std::max(loudest, rmsOf(s, from, from + window));
    }
    return loudest;
}

// The levels of the mix: the tune and four effects at their loudest instants together stay
// under the limiter's ceiling (-0.26 dBFS), so in ordinary play it never acts; and every
// effect stands well above the tune, so it is heard over it.
TEST_F(SoundAssetsTest, TheTuneAndFourEffectsLeaveHeadroomAndEveryEffectStandsOut) {
    const Decoded tune = decode("./sounds/bg.mp3");
    ASSERT_FALSE(tune.samples.empty());
    const double tuneLevel = rmsOf(tune.samples, 0, tune.samples.size());
    std::vector<int> peaks;
    for (const char* file : {"hitramp.wav", "rampin.wav", "rampout.wav", "spawn.wav", "good.wav",
                             "bad.wav", "elife.wav"}) {
        const Decoded effect = decode(std::string("./sounds/") + file);
        ASSERT_FALSE(effect.samples.empty()) << file;
        peaks.push_back(peakOf(effect.samples, 0, effect.samples.size()));
        // At least 6 dB above the tune's average level, over the effect's loudest moment.
        EXPECT_GT(loudestTenth(effect.samples), 2.0 * tuneLevel) << file;
    }
    std::sort(peaks.rbegin(), peaks.rend());
    const int worst =
        peakOf(tune.samples, 0, tune.samples.size()) + peaks[0] + peaks[1] + peaks[2] + peaks[3];
    EXPECT_LT(worst, static_cast<int>(0.97 * 32767)) << "the tune and four effects at once";
}

}  // namespace
