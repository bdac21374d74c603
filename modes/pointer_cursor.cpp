#include "modes/pointer_cursor.h"

#include <GL/freeglut.h>

void showCursor(int cursor) {
    if (glutGetWindow() == 0 || glutGet(GLUT_WINDOW_CURSOR) == cursor) {
        return;
    }
    glutSetCursor(cursor);
}
