#include "shell/shell_loop.h"

#include <GL/freeglut.h>

#include "core/frame_clock.h"
#include "core/key_bindings.h"
#include "core/library_turn.h"
#include "core/state.h"
#include "modes/notice.h"
#include "modes/records.h"
#include "modes/sound_switch.h"
#include "render/camera.h"
#include "shell/shell_keys.h"

bool ShellLoop::needsRedraw() const {
    return currentState == nullptr || !currentState->isStill() || redrawAsked_ ||
           currentState->wantsRedraw || currentState != drawnState_ ||
           !notice.text().empty() != noticeDrawn_;
}

// Input may lead anywhere, and what the start left may be needed there. What it left may
// change the picture (the saved mode on the title menu), so the screen is drawn again.
void ShellLoop::finishStart() {
    if (startRest_ != nullptr) {
        void (*const rest)() = startRest_;
        startRest_ = nullptr;
        rest();
        askRedraw();
    }
}

// The push and pop keep whatever a mode leaves on the matrix from piling up frame by frame.
void ShellLoop::display() {
    clearWindow();
    glPushMatrix();
    if (currentState != nullptr) {
        currentState->onDisplay();
        currentState->wantsRedraw = false;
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

// Until the start is over, SDL may still be the start-up thread's.
void ShellLoop::readPads() {
    if (pads_ == nullptr || startRest_ != nullptr) {
        return;
    }
    for (const Action action : pads_->read(system_.nowNanoseconds(), windowShown_)) {
        askRedraw();
        if (currentState != nullptr) {
            currentState->onAction(action);
        }
        // Quit on a menu ends the game whichever device chose it.
        checkQuit();
    }
}

// The tick comes first: the mode's step reads this frame's delta, and what the pads asked for
// acts in this frame.
void ShellLoop::idle() {
    pacer_.waitForNextFrame(drewLastPass_);
    FrameClock::tick();
    readPads();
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
    checkQuit();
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
    if (key == kCtrlQKey) {
        system_.exitProcess(0);
        return;
    }
    // Escape goes back from a menu, and quits from anywhere else.
    if (key == kEscapeKey) {
        if (currentState == nullptr || !currentState->goBack()) {
            system_.exitProcess(0);
        }
        return;
    }
    if (key == kEnterKey && (system_.modifiers() & GLUT_ACTIVE_ALT) != 0) {
        fullScreen_.toggle();
        return;
    }
    if (currentState != nullptr && currentState->capturesKeys()) {
        currentState->onKeyboard(key, x, y);
        return;
    }
    const std::optional<Action> action = actionForKey(characterKeyCode(key), records.data().keys);
    if (action && handleEverywhere(*action)) {
        return;
    }
    if (currentState != nullptr) {
        currentState->onKeyboard(key, x, y);
    }
    deliver(action);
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
    if (currentState != nullptr && currentState->capturesKeys()) {
        currentState->onSpecial(key, x, y);
        return;
    }
    const std::optional<Action> action = actionForKey(specialKeyCode(key), records.data().keys);
    if (action && handleEverywhere(*action)) {
        return;
    }
    if (currentState != nullptr) {
        currentState->onSpecial(key, x, y);
    }
    deliver(action);
}

// Sound and the full screen work the same on every screen; no screen sees their keys.
bool ShellLoop::handleEverywhere(Action action) {
    if (action == Action::kMute) {
        LibraryTurn::check(LibraryTurn::SharedLibrary::sdl);
        toggleSound();
        return true;
    }
    if (action == Action::kFullScreen) {
        fullScreen_.toggle();
        return true;
    }
    return false;
}

// The screen's own answer to a key, after it has seen the key itself; a screen may end the
// game from its menu.
void ShellLoop::deliver(const std::optional<Action>& action) {
    if (action && currentState != nullptr) {
        currentState->onAction(*action);
    }
    checkQuit();
}

void ShellLoop::checkQuit() {
    if (currentState != nullptr && currentState->quitChosen()) {
        system_.exitProcess(0);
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
    windowShown_ = status != GLUT_HIDDEN && status != GLUT_FULLY_COVERED;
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
