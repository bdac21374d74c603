#include "modes/pointer_cursor.h"

#include <GL/freeglut.h>

void showCursor(int cursor) {
    // Asking GLUT about windows before glutInit would end the process.
    if (glutGet(GLUT_INIT_STATE) == 0 || glutGetWindow() == 0 ||
        glutGet(GLUT_WINDOW_CURSOR) == cursor) {
        return;
    }
    glutSetCursor(cursor);
}
