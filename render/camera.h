#pragma once

// View settings. Turns every window size into the logical 800 by 600 frame and keeps 4:3.
struct Camera {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int width = 800;
    int height = 600;
    double aspect = 0.0;
    double fieldOfView = 55.0;
    bool perspective = true;

    void reshape(int width, int height);
};

extern Camera mainCamera;
extern Camera* currentCamera;

// GLUT's reshape callback: forwards to currentCamera when it is set.
void reshapeCallback(int width, int height);
