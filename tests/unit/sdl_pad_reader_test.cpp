// The pad reader over SDL's own virtual pads, which need no device: buttons, stick and d-pad
// arrive as Actions, pads plugged in and pulled out mid-run are used and dropped, and nothing
// is asked while the game does not listen.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "shell/pad_repeat.h"
#include "shell/sdl_pad_reader.h"
#include "support/capture_stdout.h"
#include "support/virtual_pad.h"

static void PrintTo(Action action, std::ostream* os) {
    static const char* const kNames[] = {"up",   "down",  "left", "right",       "choose",
                                         "back", "pause", "mute", "full screen", "other button"};
    *os << kNames[static_cast<int>(action)];
}

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int64_t kMillisecond = 1'000'000;

class PadReaderTest : public ::testing::Test {
protected:
    // The test keeps SDL's controller part open beside the reader's, so pads can be made
    // before the reader's first reading and outlive it.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        reader = std::make_unique<SdlPadReader>();
    }
    void TearDown() override {
        reader.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // One reading, a frame after the last.
    std::vector<Action> read(bool listening = true) {
        now += 16 * kMillisecond;
        return reader->read(now, listening);
    }

    std::unique_ptr<SdlPadReader> reader;
    int64_t now = 1000 * kMillisecond;
};

// Every button is heard; only A, B and Start ask for something, and the d-pad only moves.
TEST_F(PadReaderTest, ButtonsAskForChooseBackAndPauseAndTheRestForNothingButArePresses) {
    VirtualPad pad("Test pad");
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    EXPECT_THAT(read(), IsEmpty());
    ASSERT_EQ(reader->padCount(), 1);

    struct Case {
        SDL_GameControllerButton button;
        std::vector<Action> asked;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, {Action::kChoose}},
        {SDL_CONTROLLER_BUTTON_B, {Action::kBack}},
        {SDL_CONTROLLER_BUTTON_START, {Action::kPause}},
        {SDL_CONTROLLER_BUTTON_BACK, {Action::kOtherButton}},
        {SDL_CONTROLLER_BUTTON_GUIDE, {Action::kOtherButton}},
        {SDL_CONTROLLER_BUTTON_X, {Action::kOtherButton}},
        {SDL_CONTROLLER_BUTTON_Y, {Action::kOtherButton}},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {Action::kOtherButton}},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {Action::kOtherButton}},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, {Action::kOtherButton}},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, {Action::kOtherButton}},
        {SDL_CONTROLLER_BUTTON_MISC1, {Action::kOtherButton}},
        {SDL_CONTROLLER_BUTTON_PADDLE2, {Action::kOtherButton}},
        // A d-pad press is one move and no press besides.
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Action::kRight}},
    };
    for (const Case& c : cases) {
        pad.button(c.button, true);
        EXPECT_EQ(read(), c.asked) << SDL_GameControllerGetStringForButton(c.button);
        // Held, it asks nothing more; let go, nothing either.
        EXPECT_THAT(read(), IsEmpty());
        pad.button(c.button, false);
        EXPECT_THAT(read(), IsEmpty());
    }
}

TEST_F(PadReaderTest, TwoPressesBetweenReadingsAskTwice) {
    VirtualPad pad("Test pad");
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    read();
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    SDL_JoystickUpdate();
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    SDL_JoystickUpdate();
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_THAT(read(), ElementsAre(Action::kChoose, Action::kChoose));
}

TEST_F(PadReaderTest, DpadAndStickMoveAndRepeatWhileHeld) {
    VirtualPad pad("Test pad");
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    read();

    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_THAT(read(), ElementsAre(Action::kLeft));
    EXPECT_THAT(read(), IsEmpty());
    // Held past the first repeat's pause.
    now += PadRepeat::kFirstRepeatDelay;
    EXPECT_THAT(read(), ElementsAre(Action::kLeft));
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_THAT(read(), IsEmpty());

    // The stick: inside the dead zone nothing, past it a move; y grows downwards.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 8000);
    EXPECT_THAT(read(), IsEmpty());
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    EXPECT_THAT(read(), ElementsAre(Action::kDown));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    EXPECT_THAT(read(), ElementsAre(Action::kUp));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_THAT(read(), ElementsAre(Action::kRight));
    // The d-pad wins over the stick.
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_THAT(read(), ElementsAre(Action::kUp));
    // The right stick and the triggers move nothing.
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    read();
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_THAT(read(), IsEmpty());
}

TEST_F(PadReaderTest, PadsPluggedInAndPulledOutMidRunAreUsedAndDropped) {
    CaptureStdout out;
    EXPECT_THAT(read(), IsEmpty());
    EXPECT_EQ(reader->padCount(), 0);

    auto first = std::make_unique<VirtualPad>("First pad");
    ASSERT_TRUE(first->plugged()) << SDL_GetError();
    read();
    EXPECT_EQ(reader->padCount(), 1);
    first->button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_THAT(read(), ElementsAre(Action::kChoose));

    VirtualPad second("Second pad");
    ASSERT_TRUE(second.plugged()) << SDL_GetError();
    read();
    EXPECT_EQ(reader->padCount(), 2);
    second.button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_THAT(read(), ElementsAre(Action::kBack));

    // The first pulled out while its stick leans: it is dropped and moves nothing more, and
    // the second goes on.
    first->axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_THAT(read(), ElementsAre(Action::kLeft));
    first.reset();
    read();
    EXPECT_EQ(reader->padCount(), 1);
    now += PadRepeat::kFirstRepeatDelay;
    EXPECT_THAT(read(), IsEmpty());
    second.button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_THAT(read(), ElementsAre(Action::kPause));

    second.unplug();
    read();
    EXPECT_EQ(reader->padCount(), 0);
    const std::string lines = out.take();
    EXPECT_THAT(lines, ::testing::HasSubstr("Gamepad found: First pad"));
    EXPECT_THAT(lines, ::testing::HasSubstr("Gamepad found: Second pad"));
    EXPECT_THAT(lines, ::testing::HasSubstr("Gamepad removed: First pad"));
    EXPECT_THAT(lines, ::testing::HasSubstr("Gamepad removed: Second pad"));
}

TEST_F(PadReaderTest, APadAlreadyPluggedInAtTheFirstReadingIsUsed) {
    VirtualPad pad("Early pad");
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_THAT(read(), ElementsAre(Action::kDown));
    EXPECT_EQ(reader->padCount(), 1);
}

TEST_F(PadReaderTest, NothingIsAskedWhileNotListeningAndWhatWasHeldMustBeLetGo) {
    VirtualPad pad("Test pad");
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    read();

    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_THAT(read(false), IsEmpty());
    now += PadRepeat::kFirstRepeatDelay;
    EXPECT_THAT(read(false), IsEmpty());
    // A pad plugged in meanwhile is still found.
    VirtualPad late("Late pad");
    ASSERT_TRUE(late.plugged()) << SDL_GetError();
    EXPECT_THAT(read(false), IsEmpty());
    EXPECT_EQ(reader->padCount(), 2);

    // Listening again: the press made while not listening is not asked for late, and the way
    // held since then moves only once let go and held again.
    EXPECT_THAT(read(), IsEmpty());
    now += PadRepeat::kFirstRepeatDelay;
    EXPECT_THAT(read(), IsEmpty());
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_THAT(read(), IsEmpty());
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_THAT(read(), ElementsAre(Action::kRight));
    late.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_THAT(read(), ElementsAre(Action::kChoose));
}

}  // namespace
