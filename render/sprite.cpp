#include "render/sprite.h"

#include <GL/gl.h>

#include "render/gl_context.h"
#include "render/texture.h"
#include "render/texture_cache.h"

int unitQuadList = 0;
int boundTextureId = -1;
bool blendEnabled = false;

void buildUnitQuad() {
    unitQuadList = static_cast<int>(glGenLists(1));
    glNewList(static_cast<GLuint>(unitQuadList), GL_COMPILE);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    // t = 0 is the top edge, so pictures whose first row is their top appear upright.
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-0.5f, -0.5f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(0.5f, -0.5f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(0.5f, 0.5f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-0.5f, 0.5f, 0.0f);
    glEnd();
    glEndList();
}

Sprite::Sprite() {
    // Static screens build their sprites before the window exists; they get the list later
    // by assignment from a sprite built with a context.
    if (unitQuadList == 0 && hasCurrentGLContext()) {
        buildUnitQuad();
    }
    displayList = unitQuadList;
}

void Sprite::draw() {
    beginDraw();
    glCallList(static_cast<GLuint>(displayList));
    endDraw();
}

int Sprite::setTexture(const char* path) {
    // Without a context (the physics run on its own, as in a benchmark) there is nothing to
    // upload to. The cache is not asked, so it keeps no failed record for the path, and the
    // picture loads once a context exists.
    if (!hasCurrentGLContext()) {
        texture = nullptr;
        return -1;
    }
    texture = TextureCache::acquire(path);
    return texture != nullptr ? texture->id : -1;
}

void Sprite::beginDraw() {
    const int textureId = texture != nullptr ? texture->id : -1;
    if (textureId != boundTextureId) {
        if (boundTextureId == -1) {
            glEnable(GL_TEXTURE_2D);
        }
        if (textureId == -1) {
            glDisable(GL_TEXTURE_2D);
        } else {
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textureId));
        }
        boundTextureId = textureId;
    }

    // An opaque picture under an opaque colour looks the same unblended, and costs less.
    const bool wanted = !hidesBehind();
    if (wanted != blendEnabled) {
        if (wanted) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        blendEnabled = wanted;
    }

    glPushMatrix();
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    glColor4fv(rgba);
    applyTransform();

    if (texTransform) {
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(texOffset.u, texOffset.v, 0.0f);
        glScalef(texScale.u, texScale.v, 0.0f);
    }
}

bool Sprite::hidesBehind() const {
    return !blend ||
           (color.a >= 1.0f && (texture == nullptr || texture->id == -1 || texture->opaque));
}

void Sprite::applyTransform() const {
    glTranslatef(position.x, position.y, position.z);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glTranslatef(pivot.x, pivot.y, pivot.z);
    glScalef(scale.x, scale.y, scale.z);
}

void Sprite::endDraw() {
    if (texTransform) {
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    glPopMatrix();
}
