#pragma once

// What the desktop needs to know the game's window by, set on the current GLUT window: its
// class (WM_CLASS chutewise / Chutewise, which the desktop entry's StartupWMClass names) and
// its icon, from the pictures in ./icons/. A missing or broken icon is said in one line
// (through HeldLines) and the window keeps the desktop's default one. Uses DevIL: call it only
// where nothing else decodes pictures.
void setWindowIdentity();

// Without a window manager nobody places the window, and GLUT leaves it one pixel off the
// screen's top left corner: centres it, as far as it fits. Leaves it alone under a window
// manager.
void placeWindowOnScreen();
