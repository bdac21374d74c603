#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/bindable_actions.h"

// What a key (a key code, see key_code.h) asks for: a key of the player's table, or one of the
// keys that always do the same: the arrows move, Enter chooses, Tab moves on. None otherwise.
std::optional<Action> actionForKey(int keyCode, const KeyTable& keys);

// The player's key for an action of kBindableActions; 0 for one that has none.
int boundKey(const KeyTable& keys, Action action);

// A key as the screens name it: "W", "Space", "F11", "Page Up".
std::string keyName(int keyCode);

// Gives the action at index of kBindableActions the key. A key another action has is swapped:
// that action takes this one's old key. A key that may not be bound changes nothing. Either way
// the message says what happened, in a few words; empty when the key was this action's already.
struct Binding {
    bool bound;
    std::string message;
};
Binding bindKey(KeyTable& keys, std::size_t index, int keyCode);
