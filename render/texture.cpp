#include "render/texture.h"

#include <GL/gl.h>
#include <IL/il.h>
#include <IL/ilu.h>
#define ILUT_USE_OPENGL
#include <IL/ilut.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/held_lines.h"
#include "render/picture_ahead.h"
#include "render/picture_decoder.h"

namespace {

bool ilutReady = false;

uint32_t largestSide() {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    // Without an answer from OpenGL, trust our own bound.
    return limit > 0 ? std::min(kMaxPictureSide, static_cast<uint32_t>(limit)) : kMaxPictureSide;
}

void reportFailure(const char* path, const std::string& problem) {
    HeldLines::say(std::string("Couldn't load texture ") + path + ": " +
                   (problem.empty() ? "could not be decoded" : problem));
}

// True when the bound image has no transparent texel: no alpha channel, or 8-bit alpha that
// is full everywhere. Other layouts count as transparent, which only costs blending.
bool boundImageIsOpaque() {
    const ILint format = ilGetInteger(IL_IMAGE_FORMAT);
    if (format == IL_RGB || format == IL_BGR || format == IL_LUMINANCE) {
        return true;
    }
    if ((format != IL_RGBA && format != IL_BGRA) ||
        ilGetInteger(IL_IMAGE_TYPE) != IL_UNSIGNED_BYTE) {
        return false;
    }
    const ILubyte* texel = ilGetData();
    const ILuint size = static_cast<ILuint>(ilGetInteger(IL_IMAGE_SIZE_OF_DATA));
    for (ILuint at = 3; at < size; at += 4) {
        if (texel[at] != 0xFF) {
            return false;
        }
    }
    return true;
}

// The quad shows t = 0 at its top, so the picture must go up top row first. ILUT uploads an
// image that says it starts at its bottom row as it lies, and turns any other over in a copy of
// its own: the rows are put top first here and the image told so, which spares that copy.
void topRowFirstForILUT() {
    if (ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_LOWER_LEFT) {
        iluFlipImage();
    } else {
        ilRegisterOrigin(IL_ORIGIN_LOWER_LEFT);
    }
}

}  // namespace

int Texture::load(const char* filePath, bool quietly) {
    // The sprites' cache holds what was enabled and bound before: ILUT switches 2-D texturing
    // on, and the upload binds the new texture, so both are put back afterwards.
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    initDevIL();
    if (!ilutReady) {
        ilutRenderer(ILUT_OPENGL);
        ilutReady = true;
    }

    const uint32_t limit = largestSide();
    // Decoded already when it was the title picture, at start-up, where OpenGL could not be
    // asked for its limit: one beyond it is read again below, and refused with its reason.
    std::unique_ptr<DecodedPicture> picture;
    if (const unsigned ahead = PictureAhead::take(filePath)) {
        picture = std::make_unique<DecodedPicture>(ahead);
        if (picture->width() > limit || picture->height() > limit) {
            picture.reset();
        }
    }
    std::string problem;
    if (picture == nullptr) {
        picture = readPicture(filePath, limit, problem);
    }

    if (picture != nullptr && picture->ok()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        GLuint name = 0;
        glGenTextures(1, &name);
        id = static_cast<int>(name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        picture->bind();
        topRowFirstForILUT();
        ilutGLTexImage(0);
        path = filePath;
        opaque = boundImageIsOpaque();
        if (!quietly) {
            HeldLines::say(std::string("Loaded texture ") + filePath);
        }
    } else if (!quietly) {
        reportFailure(filePath, problem);
    }
    glPopAttrib();
    return id;
}
