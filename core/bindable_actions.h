#pragma once

#include <array>
#include <cstddef>

#include "core/input_action.h"
#include "core/key_code.h"

// The actions a player may give a key of their own, in the order the settings list them, with
// the key each has until then. Going back has no key to bind: Escape always does it.
struct BindableAction {
    Action action;
    const char* label;    // as the settings screen names it
    const char* saveKey;  // its key in the settings file
    int defaultKey;
};

constexpr std::size_t kBindableCount = 8;
constexpr std::array<BindableAction, kBindableCount> kBindableActions = {{
    {Action::kUp, "Move up", "key_up", 'w'},
    {Action::kDown, "Move down", "key_down", 's'},
    {Action::kLeft, "Move left", "key_left", 'a'},
    {Action::kRight, "Move right", "key_right", 'd'},
    {Action::kChoose, "Switch ramp", "key_switch", ' '},
    {Action::kPause, "Pause", "key_pause", 'p'},
    {Action::kMute, "Mute", "key_mute", 'm'},
    {Action::kFullScreen, "Full screen", "key_full_screen", kKeyF11},
}};

using KeyTable = std::array<int, kBindableCount>;

constexpr KeyTable defaultKeys() {
    KeyTable keys{};
    for (std::size_t i = 0; i < kBindableCount; ++i) {
        keys[i] = kBindableActions[i].defaultKey;
    }
    return keys;
}
