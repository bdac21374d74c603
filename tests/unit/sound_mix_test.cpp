// The game's own sounds mixed as in a busy game, as they reach a sound card: SDL's disk
// driver writes the mix to a file at the real pace. Nothing may clip, and mute silences all.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "audio/sound_layer.h"
#include "audio/sound_manager.h"
#include "modes/game_sounds.h"
#include "sound_test_files.h"
#include "support/capture_stdout.h"

namespace {

using namespace std::chrono_literals;

constexpr long kFrameBytes = 2 * sizeof(float);  // float stereo

long bytesAt(double seconds) {
    return static_cast<long>(seconds * 44100.0) * kFrameBytes;
}

class GameMixTest : public ::testing::Test {
protected:
    GameMixTest() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        SoundLayer::setMuted(false);
        CaptureStdout quiet;
        sounds.init();
        loadGameSounds(sounds);
    }
    ~GameMixTest() override { SoundLayer::setMuted(false); }

    long written() const {
        std::error_code error;
        const auto size = std::filesystem::file_size(output, error);
        return error ? 0 : static_cast<long>(size);
    }

    void waitForOutput(long bytes) {
        ASSERT_TRUE(soundtest::waitUntil([&] { return written() >= bytes; }, 30s))
            << "the disk output stalled at " << written() << " bytes";
    }

    // The output in [from, to) bytes, as float samples.
    std::vector<float> samples(long from, long to) const {
        std::ifstream in(output, std::ios::binary);
        in.seekg(from);
        std::vector<float> s(static_cast<size_t>((to - from) / static_cast<long>(sizeof(float))));
        in.read(reinterpret_cast<char*>(s.data()),
                static_cast<std::streamsize>(s.size() * sizeof(float)));
        return s;
    }

    static float peakOf(const std::vector<float>& s) {
        float peak = 0.0f;
        for (const float v : s) {
            peak = std::max(peak, std::fabs(v));
        }
        return peak;
    }

    // Samples a 16-bit card would get at full scale: SDL converts x to x * 32767, clamped.
    static long clippedIn(const std::vector<float>& s) {
        return std::count_if(s.begin(), s.end(),
                             [](float v) { return std::fabs(v) * 32767.0f >= 32767.0f; });
    }

    // Plays each group of names once the output has reached its time after start; the
    // times follow the output, so a slow machine plays the same passage, only later.
    struct Cue {
        double at;
        std::vector<const char*> names;
    };
    void playCues(long start, std::vector<Cue> cues) {
        std::stable_sort(cues.begin(), cues.end(),
                         [](const Cue& a, const Cue& b) { return a.at < b.at; });
        for (const Cue& cue : cues) {
            waitForOutput(start + bytesAt(cue.at));
            for (const char* name : cue.names) {
                EXPECT_NE(sounds.play(name), 0) << name;
            }
        }
    }

    TempDir folder;
    const std::string output = folder.file("mix.raw");
    SoundManager sounds;
};

TEST_F(GameMixTest, TheOutputIsFloatStereoAt44100) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(format, AUDIO_F32SYS);
    EXPECT_EQ(channels, 2);
}

TEST_F(GameMixTest, ABusyPassageNeverReachesFullScale) {
    waitForOutput(bytesAt(0.1));
    const long start = written();
    ASSERT_NE(sounds.play(GameSound::kBackground), 0);

    std::vector<Cue> cues;
    // A piece sorted, one lost, one spawned and one landing, all at once over the tune.
    cues.push_back(
        {0.3, {GameSound::kGood, GameSound::kBad, GameSound::kSpawn, GameSound::kHitRamp}});
    // The player switches ramps every 100 ms while pieces keep landing.
    for (int i = 0; i < 16; ++i) {
        cues.push_back({0.5 + 0.1 * i, {i % 2 == 0 ? GameSound::kRampOut : GameSound::kRampIn}});
        if (i % 3 == 0) {
            cues.push_back({0.55 + 0.1 * i, {GameSound::kHitRamp}});
        }
    }
    // A pile-up far beyond four effects: an extra life, a spawn and four pieces landing in
    // the same instant, while the earlier sounds still ring.
    cues.push_back(
        {1.2,
         {GameSound::kExtraLife, GameSound::kSpawn, GameSound::kHitRamp, GameSound::kHitRamp,
          GameSound::kHitRamp, GameSound::kHitRamp, GameSound::kGood, GameSound::kBad}});
    playCues(start, cues);
    const long end = start + bytesAt(3.5);
    waitForOutput(end);

    const std::vector<float> mix = samples(start, end);
    EXPECT_EQ(clippedIn(mix), 0);
    EXPECT_LT(peakOf(mix), 0.98f);
    // The passage is no quiet one: the pile-up drives the mix up to the limiter.
    EXPECT_GT(peakOf(mix), 0.6f);
}

TEST_F(GameMixTest, MuteSilencesTheTuneAndEveryEffectUntilSoundIsBackOn) {
    waitForOutput(bytesAt(0.1));
    ASSERT_NE(sounds.play(GameSound::kBackground), 0);
    const long playing = written();
    waitForOutput(playing + bytesAt(0.5));
    EXPECT_GT(peakOf(samples(playing + bytesAt(0.25), playing + bytesAt(0.5))), 0.02f);

    SoundLayer::setMuted(true);
    EXPECT_TRUE(SoundLayer::isMuted());
    const long muted = written();
    for (const char* name : {GameSound::kGood, GameSound::kBad, GameSound::kExtraLife,
                             GameSound::kHitRamp, GameSound::kRampOut}) {
        sounds.play(name);
    }
    waitForOutput(muted + bytesAt(1.0));
    // Allow for the mix already on its way to the file when the mute came.
    EXPECT_EQ(peakOf(samples(muted + bytesAt(0.25), muted + bytesAt(1.0))), 0.0f);

    SoundLayer::setMuted(false);
    const long unmuted = written();
    waitForOutput(unmuted + bytesAt(0.75));
    EXPECT_GT(peakOf(samples(unmuted + bytesAt(0.25), unmuted + bytesAt(0.75))), 0.02f)
        << "the tune plays on, heard again";
}

TEST_F(GameMixTest, MuteOutlastsClosingAndOpeningTheLayer) {
    SoundLayer::setMuted(true);
    SoundLayer::close();
    sounds.init();
    EXPECT_TRUE(SoundLayer::isMuted());
}

}  // namespace
