/*
 * Creates the GLUT window and leaves its context current, with a flat camera, a mid-grey clear
 * colour and depth testing and culling off.
 */
#include "support/gl_test_context.h"

#include <GL/freeglut.h>

#include "render/camera.h"

void ensureGLContext() {
    // freeglut rejects a second glutInit, so later calls must return early.
    static bool ready = false;
    if (ready) {
        return;
    }
    ready = true;
    int argc = 1;
    char name[] = "chutewise-test";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("chutewise-test");
    glutHideWindow();
    glutDisplayFunc([] {});
    Camera camera;
    camera.z = -50.0f;
    camera.perspective = false;
    camera.reshape(800, 600);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}
