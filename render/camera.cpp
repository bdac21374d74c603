#include "render/camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

// Constant-initialised, so it exists before any other static object of the game.
Camera mainCamera;
Camera* currentCamera = nullptr;

namespace {
constexpr double kLogicalWidth = 800.0;
constexpr double kLogicalHeight = 600.0;
}  // namespace

void Camera::reshape(int w, int h) {
    if (w < 1 || h < 1) {
        return;
    }
    // The largest 4:3 rectangle that fits, never less than one pixel either way: the window
    // keeps whatever shape its owner gives it, down to a single pixel.
    int vw = w;
    int vh = h;
    if (static_cast<int64_t>(w) * 3 > static_cast<int64_t>(h) * 4) {
        vw = static_cast<int>(std::lround(h * 4.0 / 3.0));
    } else {
        vh = static_cast<int>(std::lround(w * 0.75));
    }
    vw = std::clamp(vw, 1, w);
    vh = std::clamp(vh, 1, h);

    width = w;
    height = h;
    viewWidth = vw;
    viewHeight = vh;
    viewX = (w - vw) / 2;
    viewY = (h - vh) / 2;
    aspect = static_cast<double>(vw) / vh;
    // One scale both ways, so rounding the rectangle to whole pixels never stretches the picture.
    unitPixels = static_cast<float>(std::min(vw / kLogicalWidth, vh / kLogicalHeight));

    glViewport(viewX, viewY, vw, vh);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (perspective) {
        gluPerspective(fieldOfView, aspect, 0.1, 1000.0);
    } else {
        glOrtho(0.0, vw, 0.0, vh, 0.0, 100.0);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Whole pixels to the centre, so an odd size still lands on pixel edges.
    const int halfWidth = vw / 2;
    const int halfHeight = vh / 2;
    glTranslatef(static_cast<float>(halfWidth), static_cast<float>(halfHeight), z);
    if (!perspective) {
        // Puts pixel centres on whole logical coordinates at the default size.
        glTranslatef(0.375f, 0.375f, 0.0f);
    }
    glScalef(unitPixels, unitPixels, 1.0f);
}

Point3 Camera::toLogical(int pixelX, int pixelY) const {
    // GLUT counts rows from the top, drawing from the bottom. The three-eighths shift only
    // nudges rasterisation and is left out, so 800 by 600 maps as (x - 400, 300 - y).
    const int fromCentreX = pixelX - viewX - viewWidth / 2;
    const int fromCentreY = (height - pixelY) - viewY - viewHeight / 2;
    return {static_cast<float>(fromCentreX) / unitPixels,
            static_cast<float>(fromCentreY) / unitPixels, 0.0f};
}

void Camera::clear() const {
    if (viewWidth >= width && viewHeight >= height) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    GLfloat clearColour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glPushAttrib(GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewX, viewY, viewWidth, viewHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
}

void reshapeCallback(int width, int height) {
    if (currentCamera != nullptr) {
        currentCamera->reshape(width, height);
    }
}

Point3 pointerToLogical(int pixelX, int pixelY) {
    static const Camera kDefaultWindow;
    return (currentCamera != nullptr ? *currentCamera : kDefaultWindow).toLogical(pixelX, pixelY);
}

void clearWindow() {
    if (currentCamera != nullptr) {
        currentCamera->clear();
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}
