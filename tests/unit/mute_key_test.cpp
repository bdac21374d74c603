// M turns all sound off and on from any screen: the mode never sees the key, the sound layer
// goes quiet, the setting is kept in the records, and a sign shows for a moment.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/sound_layer.h"
#include "core/frame_clock.h"
#include "core/save_location.h"
#include "modes/notice.h"
#include "modes/records.h"
#include "recording_state.h"
#include "shell/callbacks.h"
#include "shell/shell_loop.h"
#include "support/capture_stdout.h"
#include "support/fake_clock_source.h"
#include "support/fake_window_system.h"
#include "support/gl_readback.h"
#include "support/gl_test_context.h"
#include "support/temp_dir.h"

namespace {

using ::testing::IsEmpty;

// Reads bytes unchanged, so line ends are compared exactly. A file that cannot be opened gives an
// empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MuteKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGLContext();
        SoundLayer::setMuted(false);
        records = SaveStore();
        notice = Notice();
        currentState = &mode;
        runCallbacksOn(&loop);
    }
    void TearDown() override {
        runCallbacksOn(nullptr);
        currentState = nullptr;
        notice = Notice();
        SoundLayer::setMuted(false);
    }

    // Idle passes of 20 ms each, as GLUT makes them.
    void idle(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02)); ++i) {
            clock.counter += 20000000;
            idleCallback();
        }
    }

    // The keys go through the shell as in the game, with no window and no pacing sleep.
    FakeWindowSystem system;
    ShellLoop loop{system};
    // A counter in nanoseconds that moves only when told.
    FakeClockSource clock;
    // Must stay declared ahead of the mode, which is built with it and writes its events there;
    // members are constructed in declaration order.
    std::vector<std::string> log;
    RecordingState mode{"m", log};
};

TEST_F(MuteKeyTest, EitherCaseTogglesAllSoundBeforeAnyModeSeesTheKey) {
    keyboardCallback('m', 3, 4);
    EXPECT_TRUE(SoundLayer::isMuted());
    EXPECT_TRUE(records.data().muted);
    EXPECT_EQ(notice.text(), "Sound off");

    keyboardCallback('M', 3, 4);
    EXPECT_FALSE(SoundLayer::isMuted());
    EXPECT_FALSE(records.data().muted);
    EXPECT_EQ(notice.text(), "Sound on");

    // Sound is on again at this point, so a third press must mute it even without a mode to
    // receive keys.
    currentState = nullptr;
    keyboardCallback('m', 0, 0);
    EXPECT_TRUE(SoundLayer::isMuted()) << "works with no mode as well";

    // Covers all three presses, two of which were made while the mode was current.
    EXPECT_THAT(log, IsEmpty());
    // Releasing the key is an ordinary key event.
    currentState = &mode;
    keyboardUpCallback('m', 1, 2);
    EXPECT_THAT(log, ::testing::ElementsAre("m.onKeyboardUp(109,1,2)"));
}

TEST_F(MuteKeyTest, OtherKeysStillReachTheMode) {
    keyboardCallback('n', 1, 1);
    keyboardCallback(13, 1, 1);  // Ctrl+M arrives as a carriage return
    EXPECT_FALSE(SoundLayer::isMuted());
    EXPECT_EQ(notice.text(), "");
    EXPECT_THAT(log, ::testing::ElementsAre("m.onKeyboard(110,1,1)", "m.onKeyboard(13,1,1)"));
}

TEST_F(MuteKeyTest, EveryPressIsKeptInTheRecords) {
    TempDir dir;
    const std::string folder = dir.file("chutewise");
    records.open(folder);
    keyboardCallback('m', 0, 0);
    EXPECT_EQ(readAll(saveFilePath(folder)), "version=2\nbest=0\nmuted=1\n");
    keyboardCallback('m', 0, 0);
    EXPECT_EQ(readAll(saveFilePath(folder)), "version=2\nbest=0\nmuted=0\n");
}

// This window read the file before another one saved a better best: M keeps that best.
TEST_F(MuteKeyTest, MInAWindowWithAStaleBestKeepsTheOtherWindowsBest) {
    TempDir dir;
    const std::string folder = dir.file("chutewise");
    records.open(folder);
    SaveStore otherWindow;
    otherWindow.open(folder);
    otherWindow.change([](SaveData& kept) { kept.best = 6; });

    keyboardCallback('m', 0, 0);
    EXPECT_EQ(readAll(saveFilePath(folder)), "version=2\nbest=6\nmuted=1\n");
}

TEST_F(MuteKeyTest, TheSavedSettingIsInEffectFromTheStart) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("chutewise"));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // records are opened.
    std::ofstream(saveFilePath(dir.file("chutewise"))) << "version=1\nbest=4\nmuted=1\n";
    // Points the data folder at the temporary one, so openRecords() finds the file just written
    // and not the user's own.
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    CaptureStdout out;
    openRecords();
    // A good file is read without any message.
    EXPECT_EQ(out.take(), "");
    EXPECT_TRUE(SoundLayer::isMuted());
    EXPECT_EQ(records.data().best, 4);
}

TEST_F(MuteKeyTest, TheSignLastsAMomentOfGameTimeAndAnotherPressStartsItAgain) {
    keyboardCallback('m', 0, 0);
    idle(Notice::kSeconds - 0.1);
    EXPECT_EQ(notice.text(), "Sound off");
    keyboardCallback('m', 0, 0);
    // By now twice the sign's time less 0.2 s has passed since the first press, so only a
    // restarted count keeps a sign up.
    idle(Notice::kSeconds - 0.1);
    EXPECT_EQ(notice.text(), "Sound on") << "the second press showed its own sign anew";
    // Brings the time since the second press to 0.1 s beyond the limit.
    idle(0.2);
    EXPECT_EQ(notice.text(), "");
}

// The sign draws as a dark panel in the top-left corner, over whatever the screen shows.
TEST_F(MuteKeyTest, TheSignIsADarkPanelInTheTopLeftCorner) {
    // Mid grey reads back as 128, which tells an untouched pixel from both the dark panel and the
    // white letters.
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    notice.draw();
    EXPECT_EQ(pixelAt(-385, 285), (std::array<int, 3>{128, 128, 128})) << "nothing to show";

    keyboardCallback('m', 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    notice.draw();
    const std::array<int, 3> panel = pixelAt(-388, 262);
    // A bound rather than an exact colour: it only has to be clearly darker than the 128 behind
    // it.
    EXPECT_LT(panel[0], 70);
    EXPECT_EQ(pixelAt(0, 0), (std::array<int, 3>{128, 128, 128})) << "the rest stays as it was";
    // Somewhere in the panel the white letters show.
    int brightest = 0;
    // The exact letter shapes are not assumed: the brightest red value in the area is enough,
    // since neither the grey background nor the dark panel comes near 200.
    for (int x = -380; x < -300; ++x) {
        for (int y = 262; y < 282; ++y) {
            brightest = std::max(brightest, pixelAt(x, y)[0]);
        }
    }
    EXPECT_GT(brightest, 200);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
