#pragma once

// Reading state and pixels back from the current GL context, for tests that check what was
// set or drawn.
#include <GL/gl.h>

#include <array>

inline GLint glInteger(GLenum which) {
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

// Column-major, as OpenGL returns it.
inline std::array<float, 16> readMatrix(GLenum which) {
    std::array<float, 16> m{};
    glGetFloatv(which, m.data());
    return m;
}

// Colour of the back buffer at a logical point of the 800 by 600 window (origin at the
// centre, y up).
inline std::array<int, 3> pixelAt(int x, int y) {
    std::array<unsigned char, 3> rgb{};
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(400 + x, 300 + y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return {rgb[0], rgb[1], rgb[2]};
}
