#include "shell/full_screen.h"

#include <GL/freeglut.h>

namespace FullScreen {
namespace {

bool on = false;
detail::WindowPlace windowPlace;

// GLUT reports where the drawing area is, but places the window by its frame.
detail::WindowPlace glutPlace() {
    return {glutGet(GLUT_WINDOW_X) - glutGet(GLUT_WINDOW_BORDER_WIDTH),
            glutGet(GLUT_WINDOW_Y) - glutGet(GLUT_WINDOW_HEADER_HEIGHT), glutGet(GLUT_WINDOW_WIDTH),
            glutGet(GLUT_WINDOW_HEIGHT)};
}

void glutFill() {
    glutFullScreen();
}

// Reshaping a full-screen window takes it out of full screen first.
void glutRestore(const detail::WindowPlace& place) {
    glutReshapeWindow(place.width, place.height);
    glutPositionWindow(place.x, place.y);
}

}  // namespace

namespace detail {
WindowPlace (*currentPlace)() = glutPlace;
void (*fillScreen)() = glutFill;
void (*restorePlace)(const WindowPlace& place) = glutRestore;

void reset() {
    on = false;
    windowPlace = WindowPlace{};
}
}  // namespace detail

bool isOn() {
    return on;
}

void toggle() {
    if (on) {
        detail::restorePlace(windowPlace);
    } else {
        windowPlace = detail::currentPlace();
        detail::fillScreen();
    }
    on = !on;
}

}  // namespace FullScreen
