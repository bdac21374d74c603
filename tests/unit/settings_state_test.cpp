// The settings screen: volumes heard at once, the speed's three steps, keys bound by pressing
// them (swapped, refused, never doubled), everything kept in the settings file, and the ways
// back to the title.
#include "modes/settings_state.h"

#include <GL/freeglut.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "audio/sound_layer.h"
#include "core/key_bindings.h"
#include "core/save_location.h"
#include "live_mode_test_support.h"
#include "modes/game_sounds.h"
#include "modes/notice.h"
#include "support/temp_dir.h"

namespace {

using live_mode_test::PlayedSounds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Lines of the screen, top to bottom.
enum Line {
    // The values are positions in the menu's entries, used both to choose a line and to look up
    // its value, so a line added to the screen must be added here in the same place. The key lines
    // start at 3, which is keys[0]: kSwitch is 7 and stands for keys[4], kFullScreen is 10 and
    // stands for keys[7].
    kMusic,
    kEffects,
    kSpeed,
    kMoveUp,
    kMoveDown,
    kMoveLeft,
    kMoveRight,
    kSwitch,
    kPause,
    kMute,
    kFullScreen,
    kReset,
    kBack,
};

// Reads the bytes unchanged; a file that can't be opened gives an empty string, so a comparison
// with expected text fails.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Enters the global settings screen with default records for each test. Tests pick a line with
// goTo(), send input to the screen's handlers, and then look at the records, the mixer's volumes,
// the notice or the current state.
class SettingsStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGLContext();
        live_mode_test::ensureGameSounds();
        records = SaveStore();
        notice = Notice();
        // With no current state, changeState has no screen from an earlier test to leave.
        currentState = nullptr;
        changeState(&settingsState);
    }
    void TearDown() override {
        if (currentState != nullptr) {
            // There is no next state here, so the screen is left by hand before the pointer is
            // cleared.
            currentState->leave(nullptr);
        }
        currentState = nullptr;
        records = SaveStore();
        // The mixer's volumes outlast the test, so they are put back from the records, which must
        // be reset first.
        applyVolumes(records.data());
        notice = Notice();
    }

    static void goTo(int line) { settingsState.menu.chosen = line; }
    // Only for lines that have a value; Reset and Back have none, which is why the listing test
    // checks before it calls.
    static std::string valueOf(int line) {
        return settingsState.menu.entries()[static_cast<std::size_t>(line)].value();
    }
};

TEST_F(SettingsStateTest, ListsEverySettingWithItsValue) {
    std::vector<std::string> shown;
    for (const Menu::Entry& entry : settingsState.menu.entries()) {
        shown.push_back(entry.label + (entry.value ? ": " + entry.value() : ""));
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{
                  "Music volume: 10", "Effects volume: 10", "Game speed: 100 %", "Move up: W",
                  "Move down: S", "Move left: A", "Move right: D", "Switch ramp: Space", "Pause: P",
                  "Mute: M", "Full screen: F11", "Reset to defaults", "Back"}));
}

// Left and right step a volume and stop at its ends; choosing it steps up and goes round.
TEST_F(SettingsStateTest, VolumesStepBetweenSilentAndFull) {
    goTo(kMusic);
    settingsState.onAction(Action::kRight);
    EXPECT_EQ(records.data().musicVolume, 10) << "no louder than as mixed";
    for (int i = 0; i < 3; ++i) {
        settingsState.onAction(Action::kLeft);
    }
    EXPECT_EQ(records.data().musicVolume, 7);
    EXPECT_EQ(valueOf(kMusic), "7");
    // Passing -1 asks for the volume without changing it. Level 7 of 10 is 0.7 * 128 = 89.6,
    // rounded to 90.
    EXPECT_EQ(Mix_VolumeMusic(-1), 90) << "the music follows at once";
    // Seven steps reach 0 from 7; the other five must stay there and not go round.
    for (int i = 0; i < 12; ++i) {
        settingsState.onAction(Action::kLeft);
    }
    EXPECT_EQ(records.data().musicVolume, 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    settingsState.onAction(Action::kChoose);
    EXPECT_EQ(records.data().musicVolume, 1);
    goTo(kMusic);
    settingsState.onAction(Action::kRight);
    // The volume is 2 by now: eight choices bring it to 10 and the ninth takes it round to 0.
    for (int i = 0; i < 9; ++i) {
        settingsState.onAction(Action::kChoose);
    }
    EXPECT_EQ(records.data().musicVolume, 0) << "past full it goes round to silent";
    EXPECT_EQ(records.data().effectsVolume, 10) << "the effects are a setting of their own";
}

TEST_F(SettingsStateTest, AnEffectPlaysAtTheNewEffectsVolume) {
    PlayedSounds played;
    goTo(kEffects);
    settingsState.onAction(Action::kLeft);
    settingsState.onAction(Action::kLeft);
    EXPECT_EQ(records.data().effectsVolume, 8);
    // Level 8 of 10 is 102.4, rounded to 102. The music stays at full, since the two volumes are
    // separate.
    EXPECT_EQ(Mix_Volume(0, -1), 102);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    // One sound for each of the two steps, so the new level is heard at once. Taking them also
    // empties the list, so the check after the music step sees only what came later.
    EXPECT_THAT(played.take(), ElementsAre(GameSound::kGood, GameSound::kGood));
    goTo(kMusic);
    settingsState.onAction(Action::kLeft);
    EXPECT_THAT(played.take(), IsEmpty()) << "the music's level is heard in the music";
}

TEST_F(SettingsStateTest, TheSpeedGoesThroughItsThreeSteps) {
    goTo(kSpeed);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        settingsState.onAction(Action::kChoose);
        seen.push_back(records.data().speed);
    }
    // Choosing goes down from 100 to 75 to 50 and round to 100. Left runs the other way, so from
    // 75 it gives 100 and then 50.
    EXPECT_EQ(seen, (std::vector<int>{75, 50, 100, 75}));
    settingsState.onAction(Action::kLeft);
    EXPECT_EQ(records.data().speed, 100);
    settingsState.onAction(Action::kLeft);
    EXPECT_EQ(valueOf(kSpeed), "50 %");
}

TEST_F(SettingsStateTest, ChoosingAKeysLineWaitsForTheKeyAndBindsIt) {
    goTo(kMoveUp);
    settingsState.onAction(Action::kChoose);
    EXPECT_TRUE(settingsState.capturesKeys());
    EXPECT_EQ(valueOf(kMoveUp), "Press a key");
    settingsState.onKeyboard('I', 0, 0);
    EXPECT_FALSE(settingsState.capturesKeys());
    // The key is stored in lower case but shown as a capital on its line.
    EXPECT_EQ(records.data().keys[0], 'i') << "a letter in either case is the same key";
    EXPECT_EQ(valueOf(kMoveUp), "I");

    goTo(kFullScreen);
    settingsState.onAction(Action::kChoose);
    settingsState.onSpecial(GLUT_KEY_F2, 0, 0);
    // Function keys are stored as numbers counting up from kKeyF1, so F2 is one above it. No other
    // action had it, so no notice appears.
    EXPECT_EQ(records.data().keys[7], kKeyF1 + 1);
    EXPECT_EQ(notice.text(), "");
}

TEST_F(SettingsStateTest, AKeyBoundElsewhereIsSwappedAndSaidSo) {
    goTo(kSwitch);
    settingsState.onAction(Action::kChoose);
    settingsState.onKeyboard('p', 0, 0);
    // Switch had Space and Pause had P; the two trade places, so neither action is left without a
    // key and no key serves two.
    EXPECT_EQ(records.data().keys[4], 'p');
    EXPECT_EQ(records.data().keys[5], ' ');
    EXPECT_EQ(notice.text(), "Pause is now Space");
    EXPECT_FALSE(settingsState.capturesKeys());
}

TEST_F(SettingsStateTest, AKeyThatCannotBeBoundIsRefusedAndTheLineWaitsOn) {
    goTo(kMute);
    settingsState.onAction(Action::kChoose);
    // 13 is the carriage return that Enter sends. A refusal must keep the wait going and leave the
    // bound keys untouched, for plain and special keys alike.
    settingsState.onKeyboard(13, 0, 0);
    EXPECT_EQ(notice.text(), "Enter can't be bound");
    EXPECT_TRUE(settingsState.capturesKeys());
    settingsState.onSpecial(GLUT_KEY_UP, 0, 0);
    EXPECT_EQ(notice.text(), "Up can't be bound");
    EXPECT_EQ(records.data().keys, defaultKeys());
    // Escape takes the wait back, and a second Escape goes back to the title.
    EXPECT_TRUE(settingsState.goBack());
    EXPECT_FALSE(settingsState.capturesKeys());
    EXPECT_EQ(currentState, &settingsState);
    EXPECT_TRUE(settingsState.goBack());
    EXPECT_EQ(currentState, &startState);
}

TEST_F(SettingsStateTest, AClickTakesAWaitBack) {
    goTo(kPause);
    settingsState.onAction(Action::kChoose);
    settingsState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 5, 5);
    EXPECT_FALSE(settingsState.capturesKeys());
    // With the wait over, a key press must no longer bind anything to the Pause line.
    settingsState.onKeyboard('x', 0, 0);
    EXPECT_EQ(records.data().keys, defaultKeys());
}

TEST_F(SettingsStateTest, ResetPutsEverySettingButTheBestsAndTheMuteBack) {
    records.change([](SaveData& kept) {
        kept.best = 5;
        kept.bestAt50 = 3;
        kept.muted = true;
        kept.musicVolume = 2;
        kept.effectsVolume = 4;
        kept.speed = 50;
        kept.keys[0] = 'i';
    });
    goTo(kReset);
    settingsState.onAction(Action::kChoose);
    // Starts from the defaults and sets only the three fields that a reset keeps; comparing the
    // whole record then catches any other field left changed.
    SaveData expected;
    expected.best = 5;
    expected.bestAt50 = 3;
    expected.muted = true;
    EXPECT_TRUE(records.data() == expected);
    // The stored level alone is not enough: the reset must reach the mixer too.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(SettingsStateTest, BackAndTheBackActionReturnToTheTitle) {
    goTo(kBack);
    settingsState.onAction(Action::kChoose);
    EXPECT_EQ(currentState, &startState);
    changeState(&settingsState);
    settingsState.onAction(Action::kBack);
    EXPECT_EQ(currentState, &startState);
}

// The mouse lights a line and a click runs it, as on the title.
TEST_F(SettingsStateTest, TheMouseChoosesLines) {
    // The speed's line: the panel's top at 246, the title 46 and the paper's margin 26 above
    // the first line, each line 30 high.
    const int speedY = 300 - (246 - 26 - 46) + 2 * 30 + 15;
    // speedY comes to 300 - 174 + 60 + 15 = 201. The lines begin at 126, so the third covers 186
    // to 216 and this is its middle. Moving there only lights the line; the click's release then
    // takes the speed from 100 to 75.
    settingsState.onPassiveMotion(400, speedY);
    EXPECT_EQ(settingsState.menu.chosen, kSpeed);
    settingsState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, speedY);
    EXPECT_EQ(records.data().speed, 75);
}

TEST_F(SettingsStateTest, EveryChangeIsKeptInTheFile) {
    TempDir dir;
    const std::string folder = dir.file("chutewise");
    // Opened before the changes, so that each of them goes to the file in this folder.
    records.open(folder);
    goTo(kSpeed);
    settingsState.onAction(Action::kChoose);
    goTo(kMoveLeft);
    settingsState.onAction(Action::kChoose);
    settingsState.onKeyboard('j', 0, 0);
    goTo(kEffects);
    settingsState.onAction(Action::kLeft);
    // Beyond the first three lines only settings that differ from their defaults are written, so
    // the music volume is missing. 106 is the code of 'j'.
    EXPECT_EQ(readAll(saveFilePath(folder)),
              "version=2\nbest=0\nmuted=0\neffects_volume=9\ngame_speed=75\nkey_left=106\n");
    SaveStore again;
    // A second store reads the file from scratch, which shows that the written text restores the
    // same data, defaults included.
    again.open(folder);
    EXPECT_TRUE(again.data() == records.data());
}

TEST_F(SettingsStateTest, TheSavedVolumesAreInEffectFromTheStart) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("chutewise"));
    std::ofstream(saveFilePath(dir.file("chutewise")))
        << "version=2\nbest=0\nmuted=0\nmusic_volume=5\neffects_volume=0\n";
    const char* const before = std::getenv("XDG_DATA_HOME");
    // The text is copied because setenv may invalidate the pointer getenv returned; afterwards
    // that pointer is only compared with null.
    const std::string kept = before != nullptr ? before : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    openRecords();
    // Level 5 of 10 is half of 128. The effects are asked for on channel 3, where the other test
    // asks on channel 0, as their volume must hold beyond one channel.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_EQ(Mix_Volume(3, -1), 0);
    // A variable that was unset is removed again, not left empty. The checks above are EXPECTs, so
    // a failed one still gets here.
    if (before != nullptr) {
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
