// The sound layer may be opened during static initialisation, before main, and is closed
// during static destruction, after main. This test process does both.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/sound_manager.h"
#include "sound_test_files.h"

namespace {

struct EarlySounds {
    EarlySounds() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        sounds.init();
        sounds.loadLoop("./sounds/bg.mp3", "bg");
        sounds.loadSound("./sounds/good.wav", "good");
    }
    // Left playing on purpose: the destructor must stop and close it all at exit.
    SoundManager sounds;
};

EarlySounds early;

TEST(SoundStaticTest, SoundsBuiltBeforeMainPlay) {
    ASSERT_EQ(early.sounds.count, 2);
    EXPECT_NE(early.sounds.samples[0], nullptr);
    EXPECT_NE(early.sounds.samples[1], nullptr);
    EXPECT_NE(early.sounds.play("bg"), 0);
    EXPECT_NE(early.sounds.play("good"), 0);
    EXPECT_EQ(soundtest::soundsPlaying(), 2);
}

}  // namespace
