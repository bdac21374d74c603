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

namespace {

// How far the stand-in bar reaches below the diagonal, along a side of the unit square: about
// as thick as the bar in the ramp pictures.
constexpr float kBarDepth = 0.16f;

// The bar lies under the diagonal, as a ramp's top face is its line. Counter-clockwise.
void drawBar(bool falling) {
    const float inner = 0.5f - kBarDepth;
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    if (falling) {
        glVertex3f(-0.5f, 0.5f, 0.0f);
        glVertex3f(-0.5f, inner, 0.0f);
        glVertex3f(inner, -0.5f, 0.0f);
        glVertex3f(0.5f, -0.5f, 0.0f);
    } else {
        glVertex3f(-0.5f, -0.5f, 0.0f);
        glVertex3f(-inner, -0.5f, 0.0f);
        glVertex3f(0.5f, inner, 0.0f);
        glVertex3f(0.5f, 0.5f, 0.0f);
    }
    glEnd();
}

}  // namespace

void Sprite::draw() {
    const StandIn::Shape shape = pictureFailed() ? standIn.shape : StandIn::Shape::quad;
    if (shape == StandIn::Shape::nothing) {
        return;
    }
    beginDraw();
    if (shape == StandIn::Shape::quad) {
        glCallList(static_cast<GLuint>(displayList));
    } else {
        drawBar(shape == StandIn::Shape::fallingBar);
    }
    endDraw();
}

bool Sprite::pictureFailed() const {
    return texture != nullptr && texture->id == -1;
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
    const Color4 tint = pictureFailed() ? standIn.color : Color4{};
    const float rgba[4] = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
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
    if (!blend) {
        return true;
    }
    if (pictureFailed()) {
        return standIn.shape != StandIn::Shape::nothing && color.a * standIn.color.a >= 1.0f;
    }
    return color.a >= 1.0f && (texture == nullptr || texture->opaque);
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
