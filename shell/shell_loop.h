#pragma once

#include <optional>

#include "core/input_action.h"
#include "shell/frame_pacer.h"
#include "shell/full_screen.h"
#include "shell/pad_input.h"
#include "shell/window_system.h"

class State;

// What the shell does with each GLUT event before and after the current mode has its turn,
// and what it keeps between events. The keys that work on every screen (exit, full screen,
// mute) are caught here first, so no screen can swallow them; the notice is drawn here over
// whatever the mode drew. Keys become Actions here, by the player's keys in the records: the
// screen sees the key, then the Action. The idle pass waits for the next frame slot; a still mode
// (State::isStill) is drawn only when it is new, the player acts, the notice comes or goes, or
// the window is exposed, reshaped or shown; any other mode on every pass. The pads are read on
// the idle pass, once the start is over, and what they ask for goes to the mode as Actions;
// nothing, while the window is hidden or covered.
class ShellLoop {
public:
    explicit ShellLoop(WindowSystem& system)
        : system_(system), pacer_(system), fullScreen_(system) {}
    ShellLoop(const ShellLoop&) = delete;
    ShellLoop& operator=(const ShellLoop&) = delete;

    void display();
    void idle();
    // The camera's reshape, then a redraw.
    void reshape(int width, int height);
    void mouse(int button, int buttonState, int x, int y);
    void motion(int x, int y);
    void passiveMotion(int x, int y);
    void keyboard(unsigned char key, int x, int y);
    void keyboardUp(unsigned char key, int x, int y);
    void special(int key, int x, int y);
    void specialUp(int key, int x, int y);
    void windowStatus(int status);
    // The window's close button: ends the process with exit code 0, as the exit keys do.
    void close();

    // What the start leaves for later runs once: after the first frame is swapped, or before
    // the first input or close that comes sooner (the window being shown or resized does not
    // count).
    void leaveForAfterFirstFrame(void (*rest)()) { startRest_ = rest; }
    // Where the idle pass reads the pads; none by default.
    void readPadsFrom(PadInput* pads) { pads_ = pads; }

    FramePacer& pacer() { return pacer_; }
    const FullScreen& fullScreen() const { return fullScreen_; }

private:
    void askRedraw() { redrawAsked_ = true; }
    bool needsRedraw() const;
    bool handleEverywhere(Action action);
    void deliver(const std::optional<Action>& action);
    void checkQuit();
    void finishStart();
    void readPads();

    WindowSystem& system_;
    FramePacer pacer_;
    FullScreen fullScreen_;
    const State* drawnState_ = nullptr;  // the mode the last display showed
    bool noticeDrawn_ = false;           // and whether a notice showed over it
    bool redrawAsked_ = true;            // the player acted or the window changed since then
    bool drewLastPass_ = false;          // the last idle pass asked for a display
    void (*startRest_)() = nullptr;      // what the start left for after the first frame
    PadInput* pads_ = nullptr;
    bool windowShown_ = true;  // not hidden or wholly covered, as the last window status said
};
