#pragma once

// The keys that work on every screen, as GLUT's keyboard callback reports them.

// GLUT reports Ctrl+Q as the control character, not as 'q'.
constexpr unsigned char kEscapeKey = 27;
constexpr unsigned char kCtrlQKey = 17;
// With Alt held, Enter switches between a window and the full screen, as F11 does.
constexpr unsigned char kEnterKey = 13;
