#pragma once

// True when an OpenGL context is current on this thread. Static objects are built before
// the window exists and must not touch OpenGL then.
bool hasCurrentGLContext();
