#pragma once

#include <optional>

#include "shell/first_window_size.h"

// The size of the part of the screen that windows may use: the window manager's
// _NET_WORKAREA for the current desktop (the screen less its panels) when it gives one, else
// the whole screen. Asks the X display of that name (null: $DISPLAY) on a connection of its
// own; nothing when that cannot be opened.
std::optional<WindowSize> readWorkArea(const char* displayName);
