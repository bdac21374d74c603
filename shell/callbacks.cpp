/*
 * Routes GLUT's events into a ShellLoop through one pointer that all the callbacks share. Each
 * callback tests it and passes its arguments on unchanged, so an event arriving while it is null
 * is dropped, not queued. The pointer has no lock, so it should change on the thread that runs
 * GLUT's loop.
 */
#include "shell/callbacks.h"

#include "shell/shell_loop.h"

namespace {
// GLUT's callbacks carry no context of their own, so this is how they find the loop.
ShellLoop* target = nullptr;
}  // namespace

void runCallbacksOn(ShellLoop* loop) {
    // Replaces any earlier loop; null detaches. The loop is not owned, and the callbacks test only
    // for null, so it must be detached before it is destroyed.
    target = loop;
}

void displayCallback() {
    if (target != nullptr) {
        target->display();
    }
}

void idleCallback() {
    if (target != nullptr) {
        target->idle();
    }
}

void mouseCallback(int button, int buttonState, int x, int y) {
    if (target != nullptr) {
        target->mouse(button, buttonState, x, y);
    }
}

void motionCallback(int x, int y) {
    if (target != nullptr) {
        target->motion(x, y);
    }
}

void passiveMotionCallback(int x, int y) {
    if (target != nullptr) {
        target->passiveMotion(x, y);
    }
}

void keyboardCallback(unsigned char key, int x, int y) {
    if (target != nullptr) {
        target->keyboard(key, x, y);
    }
}

void keyboardUpCallback(unsigned char key, int x, int y) {
    if (target != nullptr) {
        target->keyboardUp(key, x, y);
    }
}

void specialCallback(int key, int x, int y) {
    if (target != nullptr) {
        target->special(key, x, y);
    }
}

void specialUpCallback(int key, int x, int y) {
    if (target != nullptr) {
        target->specialUp(key, x, y);
    }
}

void windowStatusCallback(int status) {
    if (target != nullptr) {
        target->windowStatus(status);
    }
}

void closeCallback() {
    if (target != nullptr) {
        target->close();
    }
}

void reshapeWindowCallback(int width, int height) {
    if (target != nullptr) {
        target->reshape(width, height);
    }
}
