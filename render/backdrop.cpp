#include "render/backdrop.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "render/gl_context.h"

namespace {

bool same(const Point3& p, const Point3& q) {
    return p.x == q.x && p.y == q.y && p.z == q.z;
}

bool sameView(const float (&a)[16], const float (&b)[16]) {
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

// A texture the size of any viewport: core since OpenGL 2.0.
bool npotTextures() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version != nullptr && std::atoi(version) >= 2;
}

}  // namespace

Backdrop::Look::Look(const Sprite& sprite)
    : position(sprite.position),
      pivot(sprite.pivot),
      scale(sprite.scale),
      angle(sprite.angle),
      color(sprite.color),
      blend(sprite.blend),
      texTransform(sprite.texTransform),
      texOffset(sprite.texOffset),
      texScale(sprite.texScale),
      texture(sprite.texture),
      displayList(sprite.displayList) {}

bool Backdrop::Look::operator==(const Look& o) const {
    return same(position, o.position) && same(pivot, o.pivot) && same(scale, o.scale) &&
           angle == o.angle && color.r == o.color.r && color.g == o.color.g &&
           color.b == o.color.b && color.a == o.color.a && blend == o.blend &&
           texTransform == o.texTransform && texOffset.u == o.texOffset.u &&
           texOffset.v == o.texOffset.v && texScale.u == o.texScale.u &&
           texScale.v == o.texScale.v && texture == o.texture && displayList == o.displayList;
}

Backdrop::~Backdrop() {
    if (hasCurrentGLContext()) {
        forget();
    }
}

void Backdrop::forget() {
    if (texture_ != 0) {
        const GLuint name = texture_;
        glDeleteTextures(1, &name);
    }
    texture_ = 0;
    textureWidth_ = 0;
    textureHeight_ = 0;
    valid_ = false;
    looks_.clear();
}

void Backdrop::draw(const std::vector<Sprite*>& sprites) {
    glGetIntegerv(GL_VIEWPORT, current_.viewport);
    glGetFloatv(GL_PROJECTION_MATRIX, current_.projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, current_.modelview);
    drewPicture_ = pictureShows(sprites);
    if (drewPicture_) {
        drawPicture();
        return;
    }
    for (Sprite* sprite : sprites) {
        sprite->draw();
    }
    // Feedback or selection draws nothing to take a picture of.
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    if (renderMode == GL_RENDER) {
        takePicture(sprites);
    } else {
        valid_ = false;
    }
}

bool Backdrop::pictureShows(const std::vector<Sprite*>& sprites) const {
    if (!valid_ || sprites.size() != looks_.size() ||
        !std::equal(std::begin(current_.viewport), std::end(current_.viewport),
                    std::begin(view_.viewport)) ||
        !sameView(current_.projection, view_.projection) ||
        !sameView(current_.modelview, view_.modelview)) {
        return false;
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (!(Look(*sprites[i]) == looks_[i])) {
            return false;
        }
    }
    return true;
}

void Backdrop::takePicture(const std::vector<Sprite*>& sprites) {
    valid_ = false;
    const int x = current_.viewport[0];
    const int y = current_.viewport[1];
    const int width = current_.viewport[2];
    const int height = current_.viewport[3];
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (width <= 0 || height <= 0 || width > largest || height > largest || !npotTextures()) {
        return;  // every frame then draws the sprites themselves
    }

    // The sprites' texture cache must not see this binding.
    glPushAttrib(GL_TEXTURE_BIT);
    if (texture_ == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture_ = name;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (width != textureWidth_ || height != textureHeight_) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     nullptr);
        textureWidth_ = width;
        textureHeight_ = height;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    glPopAttrib();

    looks_.clear();
    for (const Sprite* sprite : sprites) {
        looks_.emplace_back(*sprite);
    }
    view_ = current_;
    valid_ = true;
}

void Backdrop::drawPicture() const {
    // A known colour, though the texture replaces it, rather than whatever the last sprite left.
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    for (const GLenum stack : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(stack);
        glPushMatrix();
        glLoadIdentity();
    }

    // Texel centres fall on pixel centres, so the nearest texel is the pixel it was read from.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();

    for (const GLenum stack : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(stack);
        glPopMatrix();
    }
    glPopAttrib();
}
