// The sound layer on SDL's dummy driver: what a channel number means and how plays overlap.
#include "audio/sound_layer.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "sound_test_files.h"

namespace {

using namespace std::chrono_literals;
using SoundLayer::SampleMode;
using soundtest::waitUntil;

// Plays generated tones through the sound layer and compares two views of the result: the numbers
// that play hands out, and what SDL_mixer itself reports as playing or paused. Each test that
// needs sound opens the layer with its own channel count, loads samples, then passes play numbers
// back to stop, pause and resume. One channel forces two plays to share it; thirty-two leave room
// for overlap. The layer is reached through free functions rather than an object, so the fixture
// closes it after each test to keep the next one independent.
class SoundLayerTest : public ::testing::Test {
protected:
    SoundLayerTest() {
        // SDL reads this variable when its audio starts, so it has to be set before a test calls
        // init.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Short enough to run out on its own while a test waits for it.
        soundtest::writeToneWav(shortPath, 0.02);
        // As long as an effect may be: it sounds through every step of a test.
        soundtest::writeToneWav(longPath, 10.0);
    }
    // This body runs before the members are destroyed, so a loop still streaming from a file is
    // ended while folder exists.
    ~SoundLayerTest() override { SoundLayer::close(); }

    // Must stay above the two paths: members are initialised in declaration order, and both paths
    // call folder.
    TempDir folder;
    const std::string shortPath = folder.file("short.wav");
    const std::string longPath = folder.file("long.wav");
};

TEST_F(SoundLayerTest, StoppingAFinishedPlaySparesTheNewerSoundOnItsChannel) {
    // One mixer channel, so the second play must reuse the first one's channel.
    SoundLayer::init(44100, 1);
    SoundLayer::Sample* blip = SoundLayer::loadSample(shortPath.c_str(), SampleMode::oneShot);
    SoundLayer::Sample* hum = SoundLayer::loadSample(longPath.c_str(), SampleMode::oneShot);
    ASSERT_NE(blip, nullptr);
    ASSERT_NE(hum, nullptr);

    const int first = SoundLayer::play(blip);
    ASSERT_NE(first, 0);
    // A fatal check, because the next play needs channel 0 to be free. The ten seconds are only a
    // ceiling for a slow machine; the tone itself lasts 0.02 seconds.
    ASSERT_TRUE(waitUntil([] { return Mix_Playing(0) == 0; }, 10s));
    const int second = SoundLayer::play(hum);
    ASSERT_NE(second, 0);
    // Both plays ran on mixer channel 0, so a play's number cannot simply be the index of its
    // channel.
    EXPECT_NE(second, first);

    SoundLayer::stop(first);
    EXPECT_EQ(Mix_Playing(0), 1) << "stopping an ended play cut the newer sound";
    // The counterpart of the check above: the live number does stop the sound, so the stale one
    // was not ignored merely because stop did nothing.
    SoundLayer::stop(second);
    EXPECT_EQ(Mix_Playing(0), 0);
}

// Differs from the test before in how the first play ends: it is cut by stop instead of running
// out, and its number must be spent all the same.
TEST_F(SoundLayerTest, StoppingAStoppedPlayAgainSparesTheNewerSound) {
    SoundLayer::init(44100, 1);
    SoundLayer::Sample* hum = SoundLayer::loadSample(longPath.c_str(), SampleMode::oneShot);
    ASSERT_NE(hum, nullptr);
    const int first = SoundLayer::play(hum);
    SoundLayer::stop(first);
    const int second = SoundLayer::play(hum);
    ASSERT_NE(second, 0);
    SoundLayer::stop(first);
    EXPECT_EQ(Mix_Playing(0), 1);
}

TEST_F(SoundLayerTest, ChannelZeroAndUnknownNumbersStopNothing) {
    SoundLayer::init(44100, 32);
    SoundLayer::Sample* hum = SoundLayer::loadSample(longPath.c_str(), SampleMode::loop);
    ASSERT_NE(hum, nullptr);
    const int channel = SoundLayer::play(hum);
    ASSERT_NE(channel, 0);
    // SDL_mixer takes channel -1 to mean all channels, so the layer must not hand that number
    // through. The two larger numbers lie beyond the only play started here.
    for (const int other : {0, -1, channel + 1, channel + 1000}) {
        SoundLayer::stop(other);
        EXPECT_EQ(soundtest::soundsPlaying(), 1) << "stop(" << other << ")";
    }
}

TEST_F(SoundLayerTest, PauseHoldsOnlyItsOwnPlayAndResumeLetsItGoOn) {
    SoundLayer::init(44100, 32);
    SoundLayer::Sample* hum = SoundLayer::loadSample(longPath.c_str(), SampleMode::oneShot);
    ASSERT_NE(hum, nullptr);
    // The same sample is played twice, so pause and resume have to tell plays apart, not samples.
    const int held = SoundLayer::play(hum);
    const int other = SoundLayer::play(hum);
    ASSERT_NE(held, 0);
    ASSERT_NE(other, 0);

    for (const int stranger : {0, -1, other + 1000}) {
        SoundLayer::pause(stranger);
        EXPECT_EQ(soundtest::soundsPaused(), 0) << "pause(" << stranger << ")";
    }
    SoundLayer::pause(held);
    EXPECT_EQ(soundtest::soundsPaused(), 1);
    // A held play keeps its channel: it is still playing, only standing still.
    EXPECT_EQ(soundtest::soundsPlaying(), 2);
    SoundLayer::resume(other);
    EXPECT_EQ(soundtest::soundsPaused(), 1) << "resuming another play let the held one go";
    SoundLayer::resume(held);
    EXPECT_EQ(soundtest::soundsPaused(), 0);
    EXPECT_EQ(soundtest::soundsPlaying(), 2);

    // A stopped play stays stopped, and a held one can still be stopped.
    SoundLayer::pause(other);
    SoundLayer::stop(other);
    // Resume must not bring back a play that was stopped while held. The one sound left below is
    // the first play, which was never stopped.
    SoundLayer::resume(other);
    EXPECT_EQ(soundtest::soundsPlaying(), 1);
}

TEST_F(SoundLayerTest, PausingAnEndedPlaySparesTheNewerSoundOnItsChannel) {
    SoundLayer::init(44100, 1);
    SoundLayer::Sample* blip = SoundLayer::loadSample(shortPath.c_str(), SampleMode::oneShot);
    SoundLayer::Sample* hum = SoundLayer::loadSample(longPath.c_str(), SampleMode::oneShot);
    const int first = SoundLayer::play(blip);
    ASSERT_NE(first, 0);
    ASSERT_TRUE(waitUntil([] { return Mix_Playing(0) == 0; }, 10s));
    ASSERT_NE(SoundLayer::play(hum), 0);
    // The number belongs to the blip that ran out; passing its pause on to the channel would
    // freeze the hum now playing there.
    SoundLayer::pause(first);
    EXPECT_EQ(Mix_Paused(0), 0);
}

TEST_F(SoundLayerTest, EveryPlayGetsItsOwnNonZeroNumberAndOverlaps) {
    SoundLayer::init(44100, 32);
    SoundLayer::Sample* hum = SoundLayer::loadSample(longPath.c_str(), SampleMode::oneShot);
    ASSERT_NE(hum, nullptr);
    std::set<int> numbers;
    // Fills all 32 channels. The long tone keeps the early plays sounding until the last has
    // started, and the set drops duplicates, so a size of 32 proves that the numbers differ.
    for (int i = 0; i < 32; ++i) {
        const int channel = SoundLayer::play(hum);
        EXPECT_NE(channel, 0);
        numbers.insert(channel);
    }
    EXPECT_EQ(numbers.size(), 32u);
    EXPECT_EQ(soundtest::soundsPlaying(), 32);
    // Every channel is busy: the 33rd play starts nothing and says so with 0.
    EXPECT_EQ(SoundLayer::play(hum), 0);
    SoundLayer::stop(*numbers.begin());
    EXPECT_EQ(soundtest::soundsPlaying(), 31);
}

TEST_F(SoundLayerTest, ALoopOutlastsItsLengthAndAOneShotDoesNot) {
    SoundLayer::init(44100, 32);
    // Both samples come from the same 0.02-second file, so only the mode can make one outlast the
    // other.
    SoundLayer::Sample* once = SoundLayer::loadSample(shortPath.c_str(), SampleMode::oneShot);
    SoundLayer::Sample* looped = SoundLayer::loadSample(shortPath.c_str(), SampleMode::loop);
    const int onceChannel = SoundLayer::play(once);
    const int loopChannel = SoundLayer::play(looped);
    ASSERT_NE(onceChannel, 0);
    ASSERT_NE(loopChannel, 0);
    ASSERT_TRUE(waitUntil([] { return soundtest::soundsPlaying() == 1; }, 10s));
    // Silence after this stop shows that the sound left over was the loop and not the one-shot.
    SoundLayer::stop(loopChannel);
    EXPECT_EQ(soundtest::soundsPlaying(), 0);
}

// No init here: each call meets a layer that was never opened. The fixture's destructor then
// closes it a third time.
TEST_F(SoundLayerTest, ClosedLayerLoadsAndPlaysNothing) {
    EXPECT_EQ(SoundLayer::loadSample(shortPath.c_str(), SampleMode::oneShot), nullptr);
    EXPECT_EQ(SoundLayer::play(nullptr), 0);
    SoundLayer::stop(1);
    SoundLayer::close();
    SoundLayer::close();
}

TEST_F(SoundLayerTest, InitAndCloseCanBeRepeated) {
    for (int cycle = 0; cycle < 3; ++cycle) {
        SoundLayer::init(44100, 32);
        SoundLayer::init(44100, 32);  // already open: changes nothing
        SoundLayer::Sample* hum = SoundLayer::loadSample(longPath.c_str(), SampleMode::loop);
        ASSERT_NE(hum, nullptr) << "cycle " << cycle;
        EXPECT_NE(SoundLayer::play(hum), 0) << "cycle " << cycle;
        EXPECT_EQ(soundtest::soundsPlaying(), 1) << "cycle " << cycle;
        SoundLayer::close();
    }
    EXPECT_EQ(SoundLayer::play(nullptr), 0);
}

// A loop is streamed from its file: it plays on the music stream, not on a mixer channel.
TEST_F(SoundLayerTest, ALoopIsStreamedBesideTheChannels) {
    SoundLayer::init(44100, 32);
    SoundLayer::Sample* tune = SoundLayer::loadSample(longPath.c_str(), SampleMode::loop);
    SoundLayer::Sample* blip = SoundLayer::loadSample(shortPath.c_str(), SampleMode::oneShot);
    ASSERT_NE(tune, nullptr);
    const int play = SoundLayer::play(tune);
    ASSERT_NE(play, 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Stream and channels must not give out the same number, since stop, pause and resume have
    // only the number to tell them which of the two is meant.
    EXPECT_NE(SoundLayer::play(blip), play);

    SoundLayer::pause(play);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    SoundLayer::resume(play);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    SoundLayer::stop(play);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// Only one loop sounds at a time; the number of the one replaced no longer reaches the stream.
TEST_F(SoundLayerTest, ANewLoopReplacesTheOldOneWhoseNumberThenStopsNothing) {
    SoundLayer::init(44100, 32);
    SoundLayer::Sample* first = SoundLayer::loadSample(longPath.c_str(), SampleMode::loop);
    SoundLayer::Sample* second = SoundLayer::loadSample(longPath.c_str(), SampleMode::loop);
    const int old = SoundLayer::play(first);
    const int now = SoundLayer::play(second);
    ASSERT_NE(old, 0);
    ASSERT_NE(now, 0);
    EXPECT_NE(old, now);
    SoundLayer::stop(old);
    SoundLayer::pause(old);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    SoundLayer::stop(now);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Stopped: its number is spent, even if the stream plays again.
    const int again = SoundLayer::play(first);
    // The stream is busy again, now under a third number, so a stop that only asked whether music
    // is playing would cut the wrong loop.
    SoundLayer::stop(now);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    SoundLayer::stop(again);
}

// A loop that cannot be played fails when it is loaded, not when it is first played.
TEST_F(SoundLayerTest, ALoopThatCannotPlayFailsToLoad) {
    SoundLayer::init(44100, 32);
    const std::string text = folder.file("text.mp3");
    soundtest::writeText(text, "not a sound\n");
    const std::string empty = folder.file("empty.mp3");
    soundtest::writeText(empty, "");
    const std::string noise = folder.file("noise.wav");
    soundtest::writeNoiseBytes(noise, 4096, 8);
    // Covers text, an empty file, noise under a .wav name, a path with no file, and a directory.
    for (const std::string& path :
         {text, empty, noise, folder.file("missing.mp3"), folder.path()}) {
        EXPECT_EQ(SoundLayer::loadSample(path.c_str(), SampleMode::loop), nullptr) << path;
    }
}

// The game's own tune opens as a stream and plays.
TEST_F(SoundLayerTest, TheGamesTuneStreams) {
    SoundLayer::init(44100, 32);
    // The path is relative, so the test has to be started from the directory that contains sounds.
    SoundLayer::Sample* tune = SoundLayer::loadSample("./sounds/bg.mp3", SampleMode::loop);
    ASSERT_NE(tune, nullptr);
    EXPECT_NE(SoundLayer::play(tune), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(SoundLayerTest, NullSampleIsNotPlayed) {
    // With the layer open, the 0 below can only come from the null sample, not from a closed
    // layer.
    SoundLayer::init(44100, 32);
    EXPECT_EQ(SoundLayer::play(nullptr), 0);
    EXPECT_EQ(soundtest::soundsPlaying(), 0);
}

}  // namespace
