#pragma once

// GLUT calls plain functions; these hand everything on to the current mode. The keys that work
// on every screen (exit, full screen, mute) are caught here first, so no screen can swallow
// them; the notice is drawn here over whatever the mode drew. The idle pass waits for the next
// frame slot; a still mode (State::isStill) is drawn only when it is new, the player acts, the
// notice comes or goes, or the window is exposed, reshaped or shown; any other mode on every
// pass.
void displayCallback();
void idleCallback();
void mouseCallback(int button, int buttonState, int x, int y);
void motionCallback(int x, int y);
void passiveMotionCallback(int x, int y);
void keyboardCallback(unsigned char key, int x, int y);
void keyboardUpCallback(unsigned char key, int x, int y);
void specialCallback(int key, int x, int y);
void specialUpCallback(int key, int x, int y);
void windowStatusCallback(int status);
// The window's close button: ends the process with exit code 0, as the exit keys do.
void closeCallback();
// The camera's reshape, then a redraw.
void reshapeWindowCallback(int width, int height);

// What the start leaves for later runs once: after the first frame is swapped, or before the
// first input or close that comes sooner (the window being shown or resized does not count).
void leaveForAfterFirstFrame(void (*rest)());

// GLUT reports Ctrl+Q as the control character, not as 'q'.
constexpr unsigned char kEscapeKey = 27;
constexpr unsigned char kCtrlQKey = 17;
// With Alt held, Enter switches between a window and the full screen, as F11 does.
constexpr unsigned char kEnterKey = 13;
// Turn all sound off and on, with or without Shift or Caps Lock.
constexpr unsigned char kMuteKey = 'm';
constexpr unsigned char kMuteKeyUpper = 'M';

namespace callbacks_detail {
// How the exit keys end the process; replaceable so tests can see the exit without dying.
extern void (*exitProcess)(int code);
// Where the Alt state comes from; replaceable for the same reason.
extern int (*modifiers)();
// How a redraw is asked of GLUT; replaceable so tests can count them.
extern void (*postRedisplay)();
// Forgets what was drawn, as at program start.
void resetRedraws();
}  // namespace callbacks_detail
