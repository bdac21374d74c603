#pragma once

#include "core/point3.h"

// View settings. Shows the logical 800 by 600 frame as large as the window allows, centred and
// at its own 4:3 shape; whatever the window has beyond that is left as black bars.
struct Camera {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int width = 800;  // window size at the last reshape
    int height = 600;
    double aspect = 0.0;  // of the picture: viewWidth / viewHeight
    double fieldOfView = 55.0;
    bool perspective = true;
    // Where the picture lies in the window, in pixels from the bottom-left corner, and how many
    // pixels one logical unit spans, the same across and up.
    int viewX = 0;
    int viewY = 0;
    int viewWidth = 800;
    int viewHeight = 600;
    float unitPixels = 1.0f;

    void reshape(int width, int height);

    // The logical point under a window pixel (origin top-left, y down), through the offset and
    // scale that drawing uses. Pixels in the bars lie outside the logical frame.
    Point3 toLogical(int pixelX, int pixelY) const;

    // Clears the picture to the clear colour and the bars around it to black.
    void clear() const;
};

extern Camera mainCamera;
extern Camera* currentCamera;

// GLUT's reshape callback: forwards to currentCamera when it is set.
void reshapeCallback(int width, int height);

// The logical point under a window pixel as currentCamera shows it; with no camera set, as an
// 800 by 600 window shows it.
Point3 pointerToLogical(int pixelX, int pixelY);

// Clears the window for a new frame through currentCamera; the whole window when none is set.
void clearWindow();
