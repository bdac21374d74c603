#include "shell/glut_window_system.h"

#include <GL/freeglut.h>

#include <chrono>
#include <cstdlib>
#include <thread>

void GlutWindowSystem::exitProcess(int code) {
    std::exit(code);
}

int GlutWindowSystem::modifiers() {
    return glutGetModifiers();
}

void GlutWindowSystem::postRedisplay() {
    glutPostRedisplay();
}

// GLUT reports where the drawing area is, but places the window by its frame.
WindowPlace GlutWindowSystem::currentPlace() {
    return {glutGet(GLUT_WINDOW_X) - glutGet(GLUT_WINDOW_BORDER_WIDTH),
            glutGet(GLUT_WINDOW_Y) - glutGet(GLUT_WINDOW_HEADER_HEIGHT), glutGet(GLUT_WINDOW_WIDTH),
            glutGet(GLUT_WINDOW_HEIGHT)};
}

void GlutWindowSystem::fillScreen() {
    glutFullScreen();
}

// Reshaping a full-screen window takes it out of full screen first.
void GlutWindowSystem::restorePlace(const WindowPlace& place) {
    glutReshapeWindow(place.width, place.height);
    glutPositionWindow(place.x, place.y);
}

int64_t GlutWindowSystem::nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void GlutWindowSystem::sleepUntil(int64_t nanoseconds) {
    std::this_thread::sleep_until(
        std::chrono::steady_clock::time_point(std::chrono::nanoseconds(nanoseconds)));
}
