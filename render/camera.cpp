#include "render/camera.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

// Constant-initialised, so it exists before any other static object of the game.
Camera mainCamera;
Camera* currentCamera = nullptr;

void Camera::reshape(int w, int h) {
    if (w < 1 || h < 1) {
        return;
    }
    // Only the width counts: the height always follows from 4:3.
    const int nh = static_cast<int>(w * 0.75);
    glutReshapeWindow(w, nh);

    width = w;
    height = nh;
    aspect = static_cast<double>(w) / nh;

    glViewport(0, 0, w, nh);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (perspective) {
        gluPerspective(fieldOfView, aspect, 0.1, 1000.0);
    } else {
        glOrtho(0.0, w, 0.0, nh, 0.0, 100.0);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(static_cast<float>(w / 2), static_cast<float>(nh / 2), z);
    if (!perspective) {
        // Puts pixel centres on whole logical coordinates at the default size.
        glTranslatef(0.375f, 0.375f, 0.0f);
    }
    glScalef(static_cast<float>(w / 800.0), static_cast<float>(nh / 600.0), 1.0f);
}

void reshapeCallback(int width, int height) {
    if (currentCamera != nullptr) {
        currentCamera->reshape(width, height);
    }
}
