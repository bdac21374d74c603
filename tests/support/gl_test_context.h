#pragma once

// Opens one hidden 800 by 600 GLUT window per test process (on the Xvfb display of the
// test run) and makes its context current, with the game's logical frame set up.
void ensureGLContext();
