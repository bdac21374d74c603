// The least a paced game loop can do: a window like the game's that clears and swaps on every
// pass of the game's own idle pacing (shell/frame_pacer.h) and nothing else. bench/hand.sh
// measures its frame intervals beside the game's, so that what the machine and the X server
// add to every frame is seen apart from what the game adds.
#include <GL/freeglut.h>

#include "shell/frame_pacer.h"
#include "shell/glut_window_system.h"
#include "shell/swap_interval.h"

namespace {

// GLUT's callbacks take no argument: the loop's parts live in main and are reached from here.
FramePacer* pacer = nullptr;

void display() {
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (pacer->holdsFrame()) {
        glFinish();
        pacer->holdUntilSlot();
    }
    glutSwapBuffers();
    pacer->frameShown();
}

void idle() {
    pacer->waitForNextFrame(true);
    glutPostRedisplay();
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("paced window");
    GlutWindowSystem system;
    FramePacer framePacer(system);
    framePacer.swapsWaitForDisplay = requestSwapInterval(1);
    pacer = &framePacer;
    glutDisplayFunc(display);
    glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
