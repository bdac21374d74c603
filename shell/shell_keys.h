#pragma once

// The keys that work on every screen, as GLUT's keyboard callback reports them.

// GLUT reports Ctrl+Q as the control character, not as 'q'.
constexpr unsigned char kEscapeKey = 27;
constexpr unsigned char kCtrlQKey = 17;
// With Alt held, Enter switches between a window and the full screen, as F11 does.
constexpr unsigned char kEnterKey = 13;
// Turn all sound off and on, with or without Shift or Caps Lock.
constexpr unsigned char kMuteKey = 'm';
constexpr unsigned char kMuteKeyUpper = 'M';
