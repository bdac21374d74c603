#include "core/state.h"

State* currentState = nullptr;

// No screen of this game ever refuses a switch.
bool State::enter(State*) {
    return true;
}
bool State::canLeave(State*) {
    return true;
}
bool State::leave(State*) {
    return true;
}
void State::onMouse(int, int, int, int) {}
void State::onMotion(int, int) {}
void State::onPassiveMotion(int, int) {}
void State::onKeyboard(unsigned char, int, int) {}
void State::onKeyboardUp(unsigned char, int, int) {}
void State::onSpecial(int, int, int) {}
void State::onSpecialUp(int, int, int) {}
void State::onWindowStatus(int) {}

bool changeState(State* next) {
    State* previous = currentState;
    if (previous != nullptr) {
        if (!previous->canLeave(next)) {
            return false;
        }
        previous->leave(next);
    }
    // currentState moves last: the game-over screen's enter reads the final count from the
    // mode being left.
    next->enter(previous);
    currentState = next;
    return true;
}
