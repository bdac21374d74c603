/*
 * Stands in for a real mode in tests: its callbacks append a line of text to a log that the test
 * owns, and the public fields decide how the mode behaves. Entering and leaving answer with flags
 * that start as true, so a test sets one to false to play a mode that refuses. Display and idle
 * can also run a hook, which lets a test act from inside a callback. isStill is the one override
 * that leaves no line.
 */
#pragma once

#include <string>
#include <vector>

#include "core/state.h"

// A mode that writes every call it gets, with its arguments, into a log shared by all
// recording modes, so the order across modes shows.
class RecordingState final : public State {
public:
    // The log is kept by reference, so it must outlive this mode.
    RecordingState(const char* name, std::vector<std::string>& log) : State(name), log_(log) {}

    bool enter(State* previous) override {
        // Also notes currentState at the moment of the call, which shows whether the switch had
        // already happened when enter ran.
        log_.push_back(std::string(name) + ".enter(" + nameOf(previous) +
                       ") current=" + nameOf(currentState));
        return enterResult;
    }
    bool canLeave(State* next) override {
        log_.push_back(std::string(name) + ".canLeave(" + nameOf(next) + ")");
        return canLeaveResult;
    }
    bool leave(State* next) override {
        log_.push_back(std::string(name) + ".leave(" + nameOf(next) + ")");
        return leaveResult;
    }
    void onDisplay() override {
        log_.push_back(std::string(name) + ".onDisplay()");
        // The hook runs after the line is logged, so whatever it sets off appears later in the
        // log.
        if (displayHook) {
            displayHook();
        }
    }
    void onIdle() override {
        log_.push_back(std::string(name) + ".onIdle()");
        if (idleHook) {
            idleHook();
        }
    }
    void onMouse(int button, int buttonState, int x, int y) override {
        record("onMouse", {button, buttonState, x, y});
    }
    void onMotion(int x, int y) override { record("onMotion", {x, y}); }
    void onPassiveMotion(int x, int y) override { record("onPassiveMotion", {x, y}); }
    // The key is widened to int and logged as a number: 'a' gives onKeyboard(97,0,0).
    void onKeyboard(unsigned char key, int x, int y) override { record("onKeyboard", {key, x, y}); }
    void onKeyboardUp(unsigned char key, int x, int y) override {
        record("onKeyboardUp", {key, x, y});
    }
    void onSpecial(int key, int x, int y) override { record("onSpecial", {key, x, y}); }
    void onSpecialUp(int key, int x, int y) override { record("onSpecialUp", {key, x, y}); }
    void onWindowStatus(int status) override { record("onWindowStatus", {status}); }
    bool isStill() const override { return still; }

    bool enterResult = true;
    bool canLeaveResult = true;
    bool leaveResult = true;
    bool still = false;
    // Plain function pointers, so a hook cannot capture anything and has to reach its data through
    // globals.
    void (*displayHook)() = nullptr;
    void (*idleHook)() = nullptr;

    static std::string nameOf(const State* state) {
        return state != nullptr ? state->name : "null";
    }

private:
    // Joins the arguments with commas and no spaces: onMotion(10, 20) on a mode named live is
    // logged as "live.onMotion(10,20)".
    void record(const char* operation, std::vector<int> arguments) {
        std::string entry = std::string(name) + "." + operation + "(";
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            entry += (i > 0 ? "," : "") + std::to_string(arguments[i]);
        }
        log_.push_back(entry + ")");
    }

    std::vector<std::string>& log_;
};
