#pragma once

// Shows one of GLUT's cursors (GLUT_CURSOR_...) over the current window. Does nothing before
// GLUT is set up, when no window is current, or when that cursor already shows.
void showCursor(int cursor);
