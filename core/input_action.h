#pragma once

// What the player asks for, whatever the device: keys, a pad and the menus all speak in these,
// so a screen need not know which one was used.
enum class Action {
    kUp,
    kDown,
    kLeft,
    kRight,
    kChoose,  // Enter, Space, the pad's south button
    kBack,    // the pad's east button; Escape where a screen has somewhere to go back to
    kPause,
    kMute,
    kFullScreen,
    // A pad button that asks for nothing itself (X, Y, Back, the shoulders, the sticks'
    // clicks): only a screen that waits for any button at all acts on it.
    kOtherButton,
};
