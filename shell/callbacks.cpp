#include "shell/callbacks.h"

#include <GL/freeglut.h>

#include <cstdlib>

#include "core/frame_clock.h"
#include "core/state.h"
#include "modes/notice.h"
#include "modes/sound_switch.h"
#include "render/camera.h"
#include "shell/frame_pacer.h"
#include "shell/full_screen.h"
#include "shell/start_alongside.h"

namespace callbacks_detail {
namespace {
void exitNow(int code) {
    std::exit(code);
}
int glutModifiers() {
    return glutGetModifiers();
}
void glutRedisplay() {
    glutPostRedisplay();
}
}  // namespace
void (*exitProcess)(int code) = exitNow;
int (*modifiers)() = glutModifiers;
void (*postRedisplay)() = glutRedisplay;
}  // namespace callbacks_detail

namespace {

const State* drawnState = nullptr;  // the mode the last display showed
bool noticeDrawn = false;           // and whether a notice showed over it
bool redrawAsked = true;            // the player acted or the window changed since then
bool drewLastPass = false;          // the last idle pass asked for a display
void (*startRest)() = nullptr;      // what the start left for after the first frame

void askRedraw() {
    redrawAsked = true;
}

bool needsRedraw() {
    return currentState == nullptr || !currentState->isStill() || redrawAsked ||
           currentState != drawnState || !notice.text().empty() != noticeDrawn;
}

// Input may lead anywhere, and what the start left may be needed there.
void finishStart() {
    if (startRest != nullptr) {
        void (*const rest)() = startRest;
        startRest = nullptr;
        rest();
    }
}

}  // namespace

void leaveForAfterFirstFrame(void (*rest)()) {
    startRest = rest;
}

void callbacks_detail::resetRedraws() {
    drawnState = nullptr;
    noticeDrawn = false;
    redrawAsked = true;
    drewLastPass = false;
}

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
    drawnState = currentState;
    noticeDrawn = !notice.text().empty();
    redrawAsked = false;
    finishStart();
}

// The tick comes first: the mode's step reads this frame's delta.
void idleCallback() {
    FramePacer::waitForNextFrame(drewLastPass);
    FrameClock::tick();
    if (currentState != nullptr) {
        currentState->onIdle();
    }
    notice.advance(FrameClock::delta);
    drewLastPass = needsRedraw();
    if (drewLastPass) {
        callbacks_detail::postRedisplay();
    }
}

void reshapeWindowCallback(int width, int height) {
    reshapeCallback(width, height);
    askRedraw();
}

void mouseCallback(int button, int buttonState, int x, int y) {
    finishStart();
    askRedraw();
    if (currentState != nullptr) {
        currentState->onMouse(button, buttonState, x, y);
    }
}

void motionCallback(int x, int y) {
    finishStart();
    askRedraw();
    if (currentState != nullptr) {
        currentState->onMotion(x, y);
    }
}

void passiveMotionCallback(int x, int y) {
    finishStart();
    if (currentState != nullptr) {
        currentState->onPassiveMotion(x, y);
    }
}

void keyboardCallback(unsigned char key, int x, int y) {
    finishStart();
    askRedraw();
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
        StartAlongside::checkTurn(StartAlongside::SharedLibrary::sdl);
        toggleSound();
        return;
    }
    if (currentState != nullptr) {
        currentState->onKeyboard(key, x, y);
    }
}

void keyboardUpCallback(unsigned char key, int x, int y) {
    finishStart();
    askRedraw();
    if (currentState != nullptr) {
        currentState->onKeyboardUp(key, x, y);
    }
}

void specialCallback(int key, int x, int y) {
    finishStart();
    askRedraw();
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
    finishStart();
    askRedraw();
    if (currentState != nullptr) {
        currentState->onSpecialUp(key, x, y);
    }
}

void windowStatusCallback(int status) {
    askRedraw();
    if (currentState != nullptr) {
        currentState->onWindowStatus(status);
    }
}

// The window's close button ends the game the way Escape does, while the window still exists:
// left to GLUT, it would first tear down the window and its context.
void closeCallback() {
    finishStart();
    callbacks_detail::exitProcess(0);
}
