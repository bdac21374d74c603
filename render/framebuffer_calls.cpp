/*
 * Fetches the framebuffer entry points through GLX once, on first use, and keeps them for the
 * whole run. Support is asked of the current context again on each call, so the answer can change
 * with the context.
 */
#include "render/framebuffer_calls.h"

#include <GL/glx.h>

#include <cstdlib>
#include <cstring>

namespace {

bool hasExtension(const char* name) {
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (list == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = list; (at = std::strstr(at, name)) != nullptr; at += length) {
        // Accepts whole names only, since one extension's name may begin or lie inside another's.
        // The test for the list's start comes first, so at[-1] never reads before it.
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) {
            return true;
        }
    }
    return false;
}

bool contextHasFramebuffers() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // atoi stops at the dot, so "4.6" gives 4. From 3.0 on these calls are core, and the extension
    // list need not be searched.
    return (version != nullptr && std::atoi(version) >= 3) ||
           hasExtension("GL_ARB_framebuffer_object");
}

template <typename Call>
void lookUp(Call& call, const char* name) {
    call = reinterpret_cast<Call>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

FramebufferCalls lookUpAll() {
    FramebufferCalls calls;
    lookUp(calls.genFramebuffers, "glGenFramebuffers");
    lookUp(calls.deleteFramebuffers, "glDeleteFramebuffers");
    lookUp(calls.bindFramebuffer, "glBindFramebuffer");
    lookUp(calls.framebufferTexture2D, "glFramebufferTexture2D");
    lookUp(calls.checkFramebufferStatus, "glCheckFramebufferStatus");
    lookUp(calls.blitFramebuffer, "glBlitFramebuffer");
    return calls;
}

}  // namespace

const FramebufferCalls* framebufferCalls() {
    // GLX hands out the same addresses for every context; whether they work depends on it.
    static const FramebufferCalls calls = lookUpAll();
    const bool complete =
        calls.genFramebuffers != nullptr && calls.deleteFramebuffers != nullptr &&
        calls.bindFramebuffer != nullptr && calls.framebufferTexture2D != nullptr &&
        calls.checkFramebufferStatus != nullptr && calls.blitFramebuffer != nullptr;
    // Non-null addresses are not enough: GLX may return one for a call the context lacks.
    return complete && contextHasFramebuffers() ? &calls : nullptr;
}
