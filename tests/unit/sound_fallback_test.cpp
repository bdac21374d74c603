// Without any usable sound device the game runs silent: one line says so, and the sounds
// still load and play into SDL's null output.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "audio/sound_manager.h"
#include "modes/game_sounds.h"
#include "support/capture_stdout.h"

namespace {

const char* const kEffects[] = {GameSound::kHitRamp,  GameSound::kRampIn, GameSound::kRampOut,
                                GameSound::kSpawn,    GameSound::kGood,   GameSound::kBad,
                                GameSound::kExtraLife};

class SoundFallbackTest : public ::testing::Test {
protected:
    // A driver that does not exist fails the way a machine without sound hardware does.
    SoundFallbackTest() { setenv("SDL_AUDIODRIVER", "no-such-driver", 1); }
};

TEST_F(SoundFallbackTest, InitSaysOnceThatSoundIsOff) {
    CaptureStdout out;
    SoundManager sounds;
    sounds.init();
    EXPECT_EQ(out.take(), "Sound is off: no audio device\n");
    EXPECT_TRUE(SoundLayer::outputIsNull());
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
}

TEST_F(SoundFallbackTest, SoundsLoadAndPlaySilentlyWithoutErrorLines) {
    SoundManager sounds;
    CaptureStdout out;
    sounds.init();
    loadGameSounds(sounds);
    const std::string lines = out.take();
    EXPECT_EQ(countLinesStartingWith(lines, "Sound is off"), 1) << lines;
    EXPECT_EQ(countLinesStartingWith(lines, "Loaded "), 8) << lines;
    EXPECT_EQ(countLinesStartingWith(lines, "Couldn't"), 0) << lines;

    EXPECT_NE(sounds.play(GameSound::kBackground), 0);
    for (int round = 0; round < 3; ++round) {
        for (const char* name : kEffects) {
            EXPECT_NE(sounds.play(name), 0) << name;
        }
    }
    EXPECT_GT(Mix_Playing(-1), 1);
    sounds.stopAll();
    EXPECT_EQ(out.take(), "");
}

TEST_F(SoundFallbackTest, EveryNewStartChecksAgain) {
    for (int round = 0; round < 2; ++round) {
        CaptureStdout out;
        {
            SoundManager sounds;
            sounds.init();
            sounds.loadSound("./sounds/good.wav", GameSound::kGood);
            EXPECT_NE(sounds.play(GameSound::kGood), 0) << "round " << round;
        }
        EXPECT_EQ(out.take(), "Sound is off: no audio device\nLoaded sound good\n")
            << "round " << round;
    }
    // The stand-in driver was chosen for those starts only: a driver named by the user wins.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    SoundManager sounds;
    sounds.init();
    EXPECT_FALSE(SoundLayer::outputIsNull());
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
}

}  // namespace
