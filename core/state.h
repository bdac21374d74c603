#pragma once

// A game mode. Every GLUT callback is forwarded to the current one; the base does nothing.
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

    const char* name;  // borrowed, never freed
};

// The active mode: null until main makes the first switch, never null afterwards.
extern State* currentState;

// Leaves the current mode (if it agrees) and enters next. False when the switch was refused.
bool changeState(State* next);
