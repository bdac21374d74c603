#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

// The framebuffer-object calls of OpenGL 3.0 (or ARB_framebuffer_object), which the GL
// library need not export by name.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
};

// The calls, when the current context has them; null otherwise.
const FramebufferCalls* framebufferCalls();
