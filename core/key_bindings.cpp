/*
 * Translates between key codes, actions and the names shown on screen, and rebinds keys. The
 * player's table runs parallel to kBindableActions, so one index means the same action in both.
 * bindKey either swaps two entries or stores a key no other action has, so a table without
 * duplicates stays without them.
 */
#include "core/key_bindings.h"

namespace {
constexpr int kEnter = 13;
constexpr int kTab = 9;

struct Named {
    int code;
    const char* name;
};
constexpr Named kNames[] = {
    {' ', "Space"},
    {kEnter, "Enter"},
    {kTab, "Tab"},
    {27, "Escape"},
    {8, "Backspace"},
    {127, "Delete"},
    {kKeyLeft, "Left"},
    {kKeyUp, "Up"},
    {kKeyRight, "Right"},
    {kKeyDown, "Down"},
    {kKeyPageUp, "Page Up"},
    {specialKeyCode(105), "Page Down"},
    {specialKeyCode(106), "Home"},
    {specialKeyCode(107), "End"},
    {kKeyInsert, "Insert"},
};
}  // namespace

// The player's table is asked first; the fixed keys count only when nothing there matches.
std::optional<Action> actionForKey(int keyCode, const KeyTable& keys) {
    for (std::size_t i = 0; i < kBindableCount; ++i) {
        if (keys[i] == keyCode) {
            return kBindableActions[i].action;
        }
    }
    switch (keyCode) {
        case kKeyUp:
            return Action::kUp;
        case kKeyDown:
        case kTab:
            return Action::kDown;
        case kKeyLeft:
            return Action::kLeft;
        case kKeyRight:
            return Action::kRight;
        case kEnter:
            return Action::kChoose;
        default:
            return std::nullopt;
    }
}

int boundKey(const KeyTable& keys, Action action) {
    for (std::size_t i = 0; i < kBindableCount; ++i) {
        if (kBindableActions[i].action == action) {
            return keys[i];
        }
    }
    // Reached for actions without a row in kBindableActions, such as kBack; 0 is no bindable code.
    return 0;
}

std::string keyName(int keyCode) {
    for (const Named& named : kNames) {
        if (named.code == keyCode) {
            return named.name;
        }
    }
    if (keyCode >= kKeyF1 && keyCode <= kKeyF12) {
        // F11 has code 267 and F1 has 257, so 267 - 257 + 1 gives 11.
        return "F" + std::to_string(keyCode - kKeyF1 + 1);
    }
    if (keyCode > ' ' && keyCode <= '~') {
        const char c = static_cast<char>(keyCode);
        return {c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c};
    }
    return "key " + std::to_string(keyCode);
}

Binding bindKey(KeyTable& keys, std::size_t index, int keyCode) {
    if (index >= kBindableCount) {
        return {false, ""};
    }
    if (!isBindableKeyCode(keyCode)) {
        return {false, keyName(keyCode) + " can't be bound"};
    }
    // Without this return the search below would find the action itself and report a swap.
    if (keys[index] == keyCode) {
        return {true, ""};
    }
    for (std::size_t other = 0; other < kBindableCount; ++other) {
        if (keys[other] == keyCode) {
            // With 'w' on up and 's' on down, giving up the 's' leaves down on 'w', and the
            // message names down's new key.
            keys[other] = keys[index];
            keys[index] = keyCode;
            return {true,
                    std::string(kBindableActions[other].label) + " is now " + keyName(keys[other])};
        }
    }
    keys[index] = keyCode;
    return {true, ""};
}
