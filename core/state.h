#pragma once

#include "core/input_action.h"

// One screen of the game. The GLUT callbacks forward blindly to the current one, so every
// screen answers every callback; what a screen does not need stays a no-op.
class State {
public:
    explicit State(const char* name) : name(name) {}
    virtual ~State() = default;

    virtual bool enter(State* previous);
    virtual bool canLeave(State* next);
    virtual bool leave(State* next);
    virtual void onDisplay() {}
    virtual void onIdle() {}
    virtual void onMouse(int button, int buttonState, int x, int y);
    virtual void onMotion(int x, int y);
    virtual void onPassiveMotion(int x, int y);
    virtual void onKeyboard(unsigned char key, int x, int y);
    virtual void onKeyboardUp(unsigned char key, int x, int y);
    virtual void onSpecial(int key, int x, int y);
    virtual void onSpecialUp(int key, int x, int y);
    // The window was shown, covered or hidden (GLUT's window status values).
    virtual void onWindowStatus(int status);
    // The player asked for something, from the keyboard or a pad; see Action.
    virtual void onAction(Action action) { static_cast<void>(action); }
    // Escape: true when the screen went back somewhere (a menu to the one it came from);
    // false, and the shell ends the game, as Escape does everywhere else.
    virtual bool goBack() { return false; }
    // True once the player chose to quit here; the shell then ends the game.
    virtual bool quitChosen() const { return false; }
    // True while the screen waits for any key as it is (binding one): the shell then hands
    // every key on untranslated, and keeps only Escape, Ctrl+Q, Alt+Enter and Alt+F4.
    virtual bool capturesKeys() const { return false; }
    // True while the mode's picture changes only when the player acts or the window changes;
    // the shell then draws it only at such times instead of on every pass.
    virtual bool isStill() const { return false; }

    // Set by a still screen when input changed its picture (a menu line lit by the pointer);
    // the shell draws it anew and clears this.
    bool wantsRedraw = false;

    const char* name;  // a literal, for reading logs and test output
};

// Null until main's first switch.
extern State* currentState;

// The only way to switch, so that every enter is matched by a leave. False when the current
// mode refused to go.
bool changeState(State* next);
