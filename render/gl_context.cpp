/*
 * Asks WGL or GLX for the thread's context, without calling OpenGL itself.
 */
#include "render/gl_context.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <GL/glx.h>
#endif

bool hasCurrentGLContext() {
#ifdef _WIN32
    return wglGetCurrentContext() != nullptr;
#else
    return glXGetCurrentContext() != nullptr;
#endif
}
