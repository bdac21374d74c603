#include "shell/callbacks.h"

#include <GL/freeglut.h>

#include <cstdlib>

#include "core/frame_clock.h"
#include "core/state.h"
#include "modes/notice.h"
#include "modes/sound_switch.h"
#include "render/camera.h"
#include "shell/full_screen.h"

namespace callbacks_detail {
namespace {
void exitNow(int code) {
    std::exit(code);
}
int glutModifiers() {
    return glutGetModifiers();
}
}  // namespace
void (*exitProcess)(int code) = exitNow;
int (*modifiers)() = glutModifiers;
}  // namespace callbacks_detail

// The push and pop keep whatever a mode leaves on the matrix from piling up frame by frame.
void displayCallback() {
    clearWindow();
    glPushMatrix();
    if (currentState != nullptr) {
        currentState->onDisplay();
    }
    notice.draw();
    glPopMatrix();
    glutSwapBuffers();
}

// The tick comes first: the mode's step reads this frame's delta.
void idleCallback() {
    FrameClock::tick();
    if (currentState != nullptr) {
        currentState->onIdle();
    }
    notice.advance(FrameClock::delta);
    glutPostRedisplay();
}

void mouseCallback(int button, int buttonState, int x, int y) {
    if (currentState != nullptr) {
        currentState->onMouse(button, buttonState, x, y);
    }
}

void motionCallback(int x, int y) {
    if (currentState != nullptr) {
        currentState->onMotion(x, y);
    }
}

void passiveMotionCallback(int x, int y) {
    if (currentState != nullptr) {
        currentState->onPassiveMotion(x, y);
    }
}

void keyboardCallback(unsigned char key, int x, int y) {
    // Whatever modifier is held: Shift+Escape quits too.
    if (key == kEscapeKey || key == kCtrlQKey) {
        callbacks_detail::exitProcess(0);
        return;
    }
    if (key == kEnterKey && (callbacks_detail::modifiers() & GLUT_ACTIVE_ALT) != 0) {
        FullScreen::toggle();
        return;
    }
    // Sound on or off, on every screen.
    if (key == kMuteKey || key == kMuteKeyUpper) {
        toggleSound();
        return;
    }
    if (currentState != nullptr) {
        currentState->onKeyboard(key, x, y);
    }
}

void keyboardUpCallback(unsigned char key, int x, int y) {
    if (currentState != nullptr) {
        currentState->onKeyboardUp(key, x, y);
    }
}

void specialCallback(int key, int x, int y) {
    if (key == GLUT_KEY_F4 && (callbacks_detail::modifiers() & GLUT_ACTIVE_ALT) != 0) {
        callbacks_detail::exitProcess(0);
        return;
    }
    if (key == GLUT_KEY_F11) {
        FullScreen::toggle();
        return;
    }
    if (currentState != nullptr) {
        currentState->onSpecial(key, x, y);
    }
}

void specialUpCallback(int key, int x, int y) {
    if (currentState != nullptr) {
        currentState->onSpecialUp(key, x, y);
    }
}

void windowStatusCallback(int status) {
    if (currentState != nullptr) {
        currentState->onWindowStatus(status);
    }
}

// The window's close button ends the game the way Escape does, while the window still exists:
// left to GLUT, it would first tear down the window and its context.
void closeCallback() {
    callbacks_detail::exitProcess(0);
}
