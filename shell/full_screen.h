#pragma once

// F11 and Alt+Enter: the window fills the screen, and goes back to the size and place it had.
namespace FullScreen {

bool isOn();
// Fills the screen from a window, or gives the window back its size and place from before.
void toggle();

namespace detail {
// Where the window is on the screen, its frame included.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
// The window system's side, replaceable so tests can see what is asked of it.
extern WindowPlace (*currentPlace)();
extern void (*fillScreen)();
extern void (*restorePlace)(const WindowPlace& place);
// Back to a window, with nothing remembered, as at program start.
void reset();
}  // namespace detail

}  // namespace FullScreen
