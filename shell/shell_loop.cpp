#include "shell/shell_loop.h"

#include <GL/freeglut.h>

#include "core/frame_clock.h"
#include "core/state.h"
#include "modes/notice.h"
#include "modes/sound_switch.h"
#include "render/camera.h"
#include "shell/shell_keys.h"
#include "shell/start_alongside.h"

bool ShellLoop::needsRedraw() const {
    return currentState == nullptr || !currentState->isStill() || redrawAsked_ ||
           currentState != drawnState_ || !notice.text().empty() != noticeDrawn_;
}

// Input may lead anywhere, and what the start left may be needed there.
void ShellLoop::finishStart() {
    if (startRest_ != nullptr) {
        void (*const rest)() = startRest_;
        startRest_ = nullptr;
        rest();
    }
}

// The push and pop keep whatever a mode leaves on the matrix from piling up frame by frame.
void ShellLoop::display() {
    clearWindow();
    glPushMatrix();
    if (currentState != nullptr) {
        currentState->onDisplay();
    }
    notice.draw();
    glPopMatrix();
    if (pacer_.holdsFrame()) {
        // Drawn now, so that all the hold leaves to the swap is the copy to the window.
        glFinish();
        pacer_.holdUntilSlot();
    }
    glutSwapBuffers();
    pacer_.frameShown();
    drawnState_ = currentState;
    noticeDrawn_ = !notice.text().empty();
    redrawAsked_ = false;
    finishStart();
}

// The tick comes first: the mode's step reads this frame's delta.
void ShellLoop::idle() {
    pacer_.waitForNextFrame(drewLastPass_);
    FrameClock::tick();
    if (currentState != nullptr) {
        currentState->onIdle();
    }
    notice.advance(FrameClock::delta);
    drewLastPass_ = needsRedraw();
    if (drewLastPass_) {
        system_.postRedisplay();
    }
}

void ShellLoop::reshape(int width, int height) {
    reshapeCallback(width, height);
    askRedraw();
}

void ShellLoop::mouse(int button, int buttonState, int x, int y) {
    finishStart();
    askRedraw();
    if (currentState != nullptr) {
        currentState->onMouse(button, buttonState, x, y);
    }
}

void ShellLoop::motion(int x, int y) {
    finishStart();
    askRedraw();
    if (currentState != nullptr) {
        currentState->onMotion(x, y);
    }
}

void ShellLoop::passiveMotion(int x, int y) {
    finishStart();
    if (currentState != nullptr) {
        currentState->onPassiveMotion(x, y);
    }
}

void ShellLoop::keyboard(unsigned char key, int x, int y) {
    finishStart();
    askRedraw();
    // Whatever modifier is held: Shift+Escape quits too.
    if (key == kEscapeKey || key == kCtrlQKey) {
        system_.exitProcess(0);
        return;
    }
    if (key == kEnterKey && (system_.modifiers() & GLUT_ACTIVE_ALT) != 0) {
        fullScreen_.toggle();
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

void ShellLoop::keyboardUp(unsigned char key, int x, int y) {
    finishStart();
    askRedraw();
    if (currentState != nullptr) {
        currentState->onKeyboardUp(key, x, y);
    }
}

void ShellLoop::special(int key, int x, int y) {
    finishStart();
    askRedraw();
    if (key == GLUT_KEY_F4 && (system_.modifiers() & GLUT_ACTIVE_ALT) != 0) {
        system_.exitProcess(0);
        return;
    }
    if (key == GLUT_KEY_F11) {
        fullScreen_.toggle();
        return;
    }
    if (currentState != nullptr) {
        currentState->onSpecial(key, x, y);
    }
}

void ShellLoop::specialUp(int key, int x, int y) {
    finishStart();
    askRedraw();
    if (currentState != nullptr) {
        currentState->onSpecialUp(key, x, y);
    }
}

void ShellLoop::windowStatus(int status) {
    askRedraw();
    if (currentState != nullptr) {
        currentState->onWindowStatus(status);
    }
}

// The window's close button ends the game the way Escape does, while the window still exists:
// left to GLUT, it would first tear down the window and its context.
void ShellLoop::close() {
    finishStart();
    system_.exitProcess(0);
}
