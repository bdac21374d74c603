// The sound table: registration, its lines, playing by name and stopping, on SDL's dummy driver.
#include "audio/sound_manager.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "modes/game_sounds.h"
#include "sound_test_files.h"
#include "support/capture_stdout.h"
#include "support/recording_sound_output.h"

namespace {

using namespace std::chrono_literals;

// Drives the sound table from registration to playback: files of known quality are loaded under a
// name, the printed lines are compared word for word, and plays are then checked through the
// table's public arrays and SDL_mixer's own state. The fixture writes the files, and two
// parameterised tests run tables of cases for loading and for playing by name. Output is captured
// in stages, because each check should see only the lines of its own step. Tests that need sound
// call init first, since it opens the layer that loading and playing depend on.
enum class Kind { loop, oneShot };
// Each value except missing has a file written by the fixture's constructor; pathOf translates
// between the two. A new value needs both.
enum class File { tone, missing, noiseWav, noiseMp3, empty, text, float64, noSamples, long8k };

// Writes a fresh set of files for each test, so no test sees what another left behind.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        // Tests must stay quiet on a machine with speakers too.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        soundtest::writeToneWav(folder.file("tone.wav"), 0.5);
        // As long as an effect may be: it sounds through every step of a test.
        soundtest::writeToneWav(folder.file("long.wav"), 10.0);
        // Noise is written under both extensions because the extension decides which header check
        // a file meets, and so which message it gets.
        soundtest::writeNoiseBytes(folder.file("noise.wav"), 4096, 7);
        soundtest::writeNoiseBytes(folder.file("noise.mp3"), 4096, 8);
        soundtest::writeText(folder.file("empty.wav"), "");
        soundtest::writeText(folder.file("text.mp3"), "not a sound\n");
        // Format 3 is IEEE float in a WAV header. With 64-bit samples the header is well formed,
        // so the refusal comes from SDL and not from the header check.
        soundtest::writeSilentWav(folder.file("float64.wav"), 3, 1, 44100, 64, 8000);
        // A valid header followed by no sample data: the effect and the loop fail on it with
        // different messages.
        soundtest::writeSilentWav(folder.file("nosamples.wav"), 1, 1, 44100, 16, 0);
        // Small as a file, eleven seconds long: 3.9 MB once decoded at the output's rate.
        soundtest::writeSilentWav(folder.file("long8k.wav"), 1, 1, 8000, 8, 88000);
    }

    // There is no default case, so a compiler that checks enum switches can point out a File value
    // added without its path. The empty path at the end is reached only by a value outside the
    // enum.
    std::string pathOf(File file) const {
        switch (file) {
            case File::tone:
                return folder.file("tone.wav");
            // A path inside the folder that is never written to.
            case File::missing:
                return folder.file("missing.wav");
            case File::noiseWav:
                return folder.file("noise.wav");
            case File::noiseMp3:
                return folder.file("noise.mp3");
            case File::empty:
                return folder.file("empty.wav");
            case File::text:
                return folder.file("text.mp3");
            case File::float64:
                return folder.file("float64.wav");
            case File::noSamples:
                return folder.file("nosamples.wav");
            case File::long8k:
                return folder.file("long8k.wav");
        }
        return {};
    }

    // init runs before the caller starts its capture, so anything it prints stays out of the
    // expected lines. The manager is local to the test and so is destroyed before the fixture's
    // folder.
    std::unique_ptr<SoundManager> initialised() {
        auto sounds = std::make_unique<SoundManager>();
        sounds->init();
        return sounds;
    }

    // Must stay first: the paths below are initialised from it in declaration order.
    TempDir folder;
    const std::string tone = folder.file("tone.wav");
    const std::string longTone = folder.file("long.wav");
    const std::string missing = folder.file("missing.wav");
};

// loads tells whether the entry ends up with a sample; the name is registered either way.
struct LoadCase {
    const char* label;
    Kind kind;
    File file;
    bool loads;
    const char* line;  // "%s" stands for the file's path
};

// GoogleTest finds this by argument-dependent lookup, so it has to live in the same namespace as
// LoadCase. Without it a failure would show the struct as raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.label;
}

// Adds the parameter to the existing fixture. TestWithParam would not do, because it brings in its
// own ::testing::Test base beside the one SoundManagerTest already has.
class SoundManagerLoadTest : public SoundManagerTest,
                             public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SoundManagerLoadTest, WritesOneLineAndRegistersTheEntry) {
    const LoadCase& c = GetParam();
    const std::string path = pathOf(c.file);
    auto sounds = initialised();
    CaptureStdout out;
    if (c.kind == Kind::loop) {
        sounds->loadLoop(path.c_str(), "thing");
    } else {
        sounds->loadSound(path.c_str(), "thing");
    }
    std::string expected = c.line;
    // The folder's path is known only at run time, so the table carries a placeholder. "Couldn't
    // load sound %s: is empty" gets the path in place of those two characters; "Loaded loop thing"
    // has no placeholder and stays as it is.
    const size_t at = expected.find("%s");
    if (at != std::string::npos) {
        expected.replace(at, 2, path);
    }
    // The whole output is compared, so a second line would fail the test as surely as a wrong one.
    EXPECT_EQ(out.take(), expected + "\n");
    // Loaded or not, the name is registered, so playing it later reports what is missing.
    EXPECT_EQ(sounds->count, 1);
    EXPECT_STREQ(sounds->names[0], "thing");
    EXPECT_EQ(sounds->samples[0] != nullptr, c.loads);
}

// The labels become test names, so they must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Files, SoundManagerLoadTest,
    ::testing::Values(
        LoadCase{"loopLoads", Kind::loop, File::tone, true, "Loaded loop thing"},
        LoadCase{"soundLoads", Kind::oneShot, File::tone, true, "Loaded sound thing"},
        LoadCase{"loopMissing", Kind::loop, File::missing, false,
                 "Couldn't load sound %s: no such file"},
        LoadCase{"soundMissing", Kind::oneShot, File::missing, false,
                 "Couldn't load sound %s: no such file"},
        LoadCase{"noiseWav", Kind::oneShot, File::noiseWav, false,
                 "Couldn't load sound %s: not a WAV file"},
        LoadCase{"noiseMp3", Kind::loop, File::noiseMp3, false,
                 "Couldn't load sound %s: not an MP3 file"},
        LoadCase{"emptyWav", Kind::oneShot, File::empty, false, "Couldn't load sound %s: is empty"},
        LoadCase{"textMp3", Kind::oneShot, File::text, false,
                 "Couldn't load sound %s: not an MP3 file"},
        // Refused by SDL, which says why.
        LoadCase{"float64Wav", Kind::oneShot, File::float64, false,
                 "Couldn't load sound %s: 64-bit IEEE floating-point format not supported"},
        LoadCase{"wavWithoutSamplesAsLoop", Kind::loop, File::noSamples, false,
                 "Couldn't load sound %s: Bad WAV file (no DATA chunk)"},
        // Decoded without complaint, to nothing.
        LoadCase{"wavWithoutSamples", Kind::oneShot, File::noSamples, false,
                 "Couldn't load sound %s: holds no sound"},
        // Its length is worked out from its header: too long to be decoded whole, but a loop
        // is streamed and never decoded whole.
        LoadCase{"effectOfElevenSeconds", Kind::oneShot, File::long8k, false,
                 "Couldn't load sound %s: plays 11.0 seconds; an effect may last 10 at most"},
        LoadCase{"loopOfElevenSeconds", Kind::loop, File::long8k, true, "Loaded loop thing"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.label); });

TEST_F(SoundManagerTest, ConstructionLeavesEverythingZero) {
    SoundManager sounds;
    EXPECT_EQ(sounds.count, 0);
    for (int i = 0; i < SoundManager::kCapacity; ++i) {
        EXPECT_EQ(sounds.samples[i], nullptr);
        // Null until init runs, and an empty string afterwards; the next test checks the second
        // half.
        EXPECT_EQ(sounds.names[i], nullptr);
        EXPECT_EQ(sounds.channels[i], 0);
    }
}

TEST_F(SoundManagerTest, InitEmptiesTheTableButNotTheChannels) {
    SoundManager sounds;
    // Planted leftovers: init has to reset the count of 9 but leave the 42 alone.
    sounds.channels[5] = 42;
    sounds.count = 9;
    sounds.init();
    EXPECT_EQ(sounds.count, 0);
    for (int i = 0; i < SoundManager::kCapacity; ++i) {
        EXPECT_EQ(sounds.samples[i], nullptr);
        EXPECT_STREQ(sounds.names[i], "");
    }
    EXPECT_EQ(sounds.channels[5], 42);
}

TEST_F(SoundManagerTest, GameSoundsLoadInOrderWithTheirLines) {
    auto sounds = initialised();
    CaptureStdout out;
    loadGameSounds(*sounds);
    EXPECT_EQ(out.take(),
              "Loaded loop bg\nLoaded sound hitramp\nLoaded sound rampin\n"
              "Loaded sound rampout\nLoaded sound spawn\nLoaded sound good\n"
              "Loaded sound bad\nLoaded sound elife\n");
    // Fatal on a mismatch, because the loop below prints names by index and relies on eight
    // registered entries.
    ASSERT_EQ(sounds->count, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NE(sounds->samples[i], nullptr) << sounds->names[i];
    }
    // Every one of them plays, silently here, without a line.
    for (const char* name :
         {GameSound::kBackground, GameSound::kHitRamp, GameSound::kRampIn, GameSound::kRampOut,
          GameSound::kSpawn, GameSound::kGood, GameSound::kBad, GameSound::kExtraLife}) {
        EXPECT_NE(sounds->play(name), 0) << name;
    }
    // The first take emptied the capture, so this one holds only what the eight plays wrote.
    EXPECT_EQ(out.take(), "");
}

// plays and notFound are both false for a name that is registered but whose file failed to load:
// it is silent without a complaint.
struct PlayCase {
    const char* label;
    const char* name;
    bool plays;
    bool notFound;  // writes the one "not found" line
};

void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.label;
}

class SoundManagerPlayTest : public SoundManagerTest,
                             public ::testing::WithParamInterface<PlayCase> {};

// Table: "fine" (loaded), "broken" (failed), "twice" (failed, then loaded), "Fine" is not "fine".
TEST_P(SoundManagerPlayTest, PlaysOrReportsByName) {
    const PlayCase& c = GetParam();
    auto sounds = initialised();
    {
        // Swallows the registration lines; the block ends before the capture that the checks read.
        CaptureStdout registration;
        sounds->loadSound(tone.c_str(), "fine");
        sounds->loadSound(missing.c_str(), "broken");
        // The failed registration comes first, so play must not give up at an entry without a
        // sample when the same name was loaded later.
        sounds->loadSound(missing.c_str(), "twice");
        sounds->loadSound(tone.c_str(), "twice");
    }
    CaptureStdout out;
    const int channel = sounds->play(c.name);
    const std::string text = out.take();
    EXPECT_EQ(channel != 0, c.plays);
    // Compared in full, so a case that expects no line also fails on any stray output.
    EXPECT_EQ(text, c.notFound ? std::string("ERROR: Sample ") + c.name + " not found\n" : "");
    EXPECT_EQ(soundtest::soundsPlaying(), c.plays ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SoundManagerPlayTest,
    ::testing::Values(PlayCase{"loaded", "fine", true, false},
                      PlayCase{"failedLoadIsSilent", "broken", false, false},
                      PlayCase{"neverRegistered", "nothing", false, true},
                      PlayCase{"caseMatters", "Fine", false, true},
                      PlayCase{"failedThenLoaded", "twice", true, false},
                      // The unregistered entries' empty names are no registration.
                      PlayCase{"emptyName", "", false, true}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.label); });

// The game's tests listen to its sounds through this seam: it must see every play, by the
// entry's own name, and nothing that did not play.
TEST_F(SoundManagerTest, PlaysGoThroughItsOutput) {
    auto sounds = initialised();
    {
        CaptureStdout registration;
        sounds->loadSound(tone.c_str(), "first");
        sounds->loadSound(missing.c_str(), "broken");
        sounds->loadLoop(longTone.c_str(), "second");
    }
    // Attached after loading, so the entries already hold their real samples when the plays are
    // diverted.
    RecordingSoundOutput recorder(*sounds);
    CaptureStdout out;
    sounds->play("second");
    sounds->play("broken");
    sounds->play("absent");
    sounds->play("first");
    sounds->play("second");
    // Two names are absent for different reasons: "broken" is registered but has no sample, and
    // "absent" was never registered. The order and the repeated "second" show that each play is
    // recorded separately.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"second", "first", "second"}));
    EXPECT_EQ(Mix_Playing(-1), 0) << "a recorded play is not heard";
    // Drops the "not found" line that "absent" caused, which is not the subject here.
    out.take();
}

// A missing sound is told once, when it is loaded; playing it is silence, however often.
TEST_F(SoundManagerTest, AMissingSoundIsReportedOnceAtLoadAndNeverOnPlay) {
    auto sounds = initialised();
    CaptureStdout out;
    sounds->loadSound(missing.c_str(), "broken");
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(sounds->play("broken"), 0);
    }
    // An unregistered name does get its line, which shows that the silence of the twenty plays
    // before it was not a dead capture.
    sounds->play("absent");
    EXPECT_EQ(out.take(), "Couldn't load sound " + missing +
                              ": no such file\nERROR: Sample absent not found\n");
}

TEST_F(SoundManagerTest, PlayingTwiceOverlapsAndRemembersTheLatest) {
    auto sounds = initialised();
    sounds->loadSound(longTone.c_str(), "good");
    const int first = sounds->play("good");
    const int second = sounds->play("good");
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(first, second);
    // The table keeps one number per entry, so the second play overwrites the first.
    EXPECT_EQ(sounds->channels[0], second);
    EXPECT_EQ(soundtest::soundsPlaying(), 2);
    // Only the latest play is known: the earlier one runs on to its end.
    sounds->stopAll();
    // stopAll had only the second number to work with, so the first play is the one still
    // sounding.
    EXPECT_EQ(soundtest::soundsPlaying(), 1);
}

TEST_F(SoundManagerTest, StopAllStopsTheLoopAndTheLatestEffects) {
    auto sounds = initialised();
    sounds->loadLoop(tone.c_str(), "bg");
    sounds->loadSound(longTone.c_str(), "spawn");
    sounds->loadSound(longTone.c_str(), "bad");
    sounds->play("bg");
    sounds->play("spawn");
    sounds->play("bad");
    // One sound on the music stream and two on mixer channels: the helper counts both kinds, and
    // stopAll has to reach both.
    ASSERT_EQ(soundtest::soundsPlaying(), 3);
    sounds->stopAll();
    EXPECT_EQ(soundtest::soundsPlaying(), 0);
    // A second stop finds nothing left to stop and does no harm.
    sounds->stopAll();
    // Stopping does not use up the sample: the loop can be started again from the same entry.
    sounds->play("bg");
    EXPECT_EQ(soundtest::soundsPlaying(), 1);
}

TEST_F(SoundManagerTest, PauseAllHoldsTheLoopAndTheLatestEffectsUntilResumeAll) {
    auto sounds = initialised();
    sounds->loadLoop(tone.c_str(), "bg");
    sounds->loadSound(longTone.c_str(), "spawn");
    // Loaded but not played, so pauseAll and resumeAll also pass an entry that holds no play.
    sounds->loadSound(longTone.c_str(), "bad");
    sounds->play("bg");
    sounds->play("spawn");
    ASSERT_EQ(soundtest::soundsPlaying(), 2);

    sounds->pauseAll();
    EXPECT_EQ(soundtest::soundsPaused(), 2);
    // A held sound still counts as playing, so the pause shows only in the count of paused sounds.
    EXPECT_EQ(soundtest::soundsPlaying(), 2);
    sounds->resumeAll();
    EXPECT_EQ(soundtest::soundsPaused(), 0);
    EXPECT_EQ(soundtest::soundsPlaying(), 2);

    // Held sounds still stop when the game is left.
    sounds->pauseAll();
    sounds->stopAll();
    EXPECT_EQ(soundtest::soundsPlaying(), 0);
}

TEST_F(SoundManagerTest, StopAllLeavesSoundsItNeverPlayed) {
    auto sounds = initialised();
    sounds->loadSound(longTone.c_str(), "good");
    // Entries never played hold channel 0, which must not stop this play of someone else.
    SoundLayer::Sample* other =
        SoundLayer::loadSample(longTone.c_str(), SoundLayer::SampleMode::oneShot);
    // Played straight through the layer, so the manager's table never learns the number.
    ASSERT_NE(SoundLayer::play(other), 0);
    sounds->stopAll();
    EXPECT_EQ(soundtest::soundsPlaying(), 1);
}

TEST_F(SoundManagerTest, ARegistrationPastTheTableIsRefused) {
    auto sounds = initialised();
    // The list has to follow kCapacity: a smaller capacity would not compile, and a larger one
    // would leave null names at the end.
    static const char* const kNames[SoundManager::kCapacity] = {
        "s0",  "s1",  "s2",  "s3",  "s4",  "s5",  "s6",  "s7",  "s8",  "s9",  "s10",
        "s11", "s12", "s13", "s14", "s15", "s16", "s17", "s18", "s19", "s20", "s21",
        "s22", "s23", "s24", "s25", "s26", "s27", "s28", "s29", "s30", "s31"};
    {
        CaptureStdout registration;
        for (const char* name : kNames) {
            // A failed load takes up an entry too, so a missing file fills the table without
            // decoding anything.
            sounds->loadSound(missing.c_str(), name);
        }
    }
    CaptureStdout out;
    // This file loads without trouble elsewhere, so the refusal can only come from the full table.
    sounds->loadSound(tone.c_str(), "extra");
    sounds->loadLoop(tone.c_str(), "more");
    EXPECT_EQ(out.take(),
              "Couldn't register sound extra: table full\n"
              "Couldn't register sound more: table full\n");
    EXPECT_EQ(sounds->count, SoundManager::kCapacity);
    EXPECT_STREQ(sounds->names[SoundManager::kCapacity - 1], "s31");
    // A refused name leaves no entry behind, so play treats it as unknown rather than as a failed
    // load.
    EXPECT_EQ(sounds->play("extra"), 0);
    EXPECT_EQ(out.take(), "ERROR: Sample extra not found\n");
}

TEST_F(SoundManagerTest, ASecondManagerWorksAfterTheFirstIsGone) {
    for (int round = 0; round < 2; ++round) {
        // The manager is destroyed at the end of each round with its loop still playing, and the
        // next one must open, load and play as if it were the first.
        auto sounds = initialised();
        sounds->loadLoop(tone.c_str(), "bg");
        ASSERT_NE(sounds->samples[0], nullptr) << "round " << round;
        EXPECT_NE(sounds->play("bg"), 0) << "round " << round;
        EXPECT_EQ(soundtest::soundsPlaying(), 1) << "round " << round;
    }
}

TEST_F(SoundManagerTest, UninitialisedManagerPlaysNothingAndDiesQuietly) {
    CaptureStdout out;
    {
        // Without init the count is 0 and the names are null, so play has to report an unknown
        // name without reading them. The inner block puts the destructor inside the capture, so a
        // line written there would fail the test too.
        SoundManager sounds;
        EXPECT_EQ(sounds.play("bg"), 0);
        sounds.stopAll();
    }
    EXPECT_EQ(out.take(), "ERROR: Sample bg not found\n");
}

}  // namespace
