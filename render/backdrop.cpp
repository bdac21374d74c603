#include "render/backdrop.h"

#include <GL/gl.h>

#include <algorithm>
#include <iterator>

#include "render/framebuffer_calls.h"
#include "render/gl_context.h"

namespace {

bool same(const Point3& p, const Point3& q) {
    return p.x == q.x && p.y == q.y && p.z == q.z;
}

bool sameColor(const Color4& a, const Color4& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameView(const float (&a)[16], const float (&b)[16]) {
    return std::equal(std::begin(a), std::end(a), std::begin(b));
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
      standIn(sprite.standIn),
      displayList(sprite.displayList) {}

bool Backdrop::Look::operator==(const Look& o) const {
    return same(position, o.position) && same(pivot, o.pivot) && same(scale, o.scale) &&
           angle == o.angle && sameColor(color, o.color) && blend == o.blend &&
           texTransform == o.texTransform && texOffset.u == o.texOffset.u &&
           texOffset.v == o.texOffset.v && texScale.u == o.texScale.u &&
           texScale.v == o.texScale.v && texture == o.texture && standIn.shape == o.standIn.shape &&
           sameColor(standIn.color, o.standIn.color) && displayList == o.displayList;
}

Backdrop::~Backdrop() {
    if (hasCurrentGLContext()) {
        forget();
    }
}

void Backdrop::forget() {
    const FramebufferCalls* calls = framebufferCalls();
    if (framebuffer_ != 0 && calls != nullptr) {
        const GLuint name = framebuffer_;
        calls->deleteFramebuffers(1, &name);
    }
    if (texture_ != 0) {
        const GLuint name = texture_;
        glDeleteTextures(1, &name);
    }
    framebuffer_ = 0;
    texture_ = 0;
    textureWidth_ = 0;
    textureHeight_ = 0;
    complete_ = false;
    valid_ = false;
    kept_.clear();
}

void Backdrop::draw(const std::vector<Sprite*>& sprites) {
    glGetIntegerv(GL_VIEWPORT, current_.viewport);
    glGetFloatv(GL_PROJECTION_MATRIX, current_.projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, current_.modelview);
    redrawnPixels_ = 0;
    drewPicture_ = pictureShows(sprites);
    // Feedback and selection see no copies of pixels: there the picture is the quad it covers.
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    if (drewPicture_) {
        if (renderMode == GL_RENDER) {
            copyPicture();
        } else {
            drawPictureQuad();
        }
        return;
    }
    PixelRegion changed;
    if (renderMode == GL_RENDER && changedPixels(sprites, changed)) {
        redrawPart(sprites, changed);
        return;
    }
    for (Sprite* sprite : sprites) {
        sprite->draw();
    }
    // Feedback or selection draws nothing to take a picture of.
    if (renderMode == GL_RENDER) {
        takePicture(sprites);
    } else {
        valid_ = false;
    }
}

bool Backdrop::sameViewAsPicture() const {
    return std::equal(std::begin(current_.viewport), std::end(current_.viewport),
                      std::begin(view_.viewport)) &&
           sameView(current_.projection, view_.projection) &&
           sameView(current_.modelview, view_.modelview);
}

bool Backdrop::pictureShows(const std::vector<Sprite*>& sprites) const {
    if (!valid_ || sprites.size() != kept_.size() || !sameViewAsPicture()) {
        return false;
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (!(Look(*sprites[i]) == kept_[i].look)) {
            return false;
        }
    }
    return true;
}

std::optional<PixelRect> Backdrop::pixelsOf(const Sprite& sprite) const {
    return spritePixels(sprite, current_.projection, current_.modelview, current_.viewport);
}

// The pixels where the picture and the sprites as they are now may differ: those of every
// sprite that changed, came or went, where it was and where it is. The sprites kept as they
// were must still come in the same order, so that elsewhere each pixel is the same sprites
// drawn in the same order as before. False when only a full redraw tells: the view moved, a
// sprite's pixels cannot be told, or so much changed that drawing it all costs no more.
bool Backdrop::changedPixels(const std::vector<Sprite*>& sprites, PixelRegion& region) const {
    // A scissor of the caller's would cut the redrawn part, and this one would replace it.
    if (!valid_ || !sameViewAsPicture() || glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE) {
        return false;
    }
    std::vector<bool> stays(kept_.size(), false);
    std::size_t next = 0;  // kept sprites before this one are passed
    for (const Sprite* sprite : sprites) {
        std::size_t found = next;
        while (found < kept_.size() && kept_[found].sprite != sprite) {
            ++found;
        }
        const std::optional<PixelRect> now = pixelsOf(*sprite);
        if (!now) {
            return false;
        }
        if (found == kept_.size()) {
            // New here, or moved before others that stay: which one, does not matter.
            region.add(*now);
            continue;
        }
        next = found + 1;
        if (Look(*sprite) == kept_[found].look) {
            stays[found] = true;
        } else {
            region.add(*now);
        }
    }
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        if (!stays[i]) {
            if (!kept_[i].pixels) {
                return false;
            }
            region.add(*kept_[i].pixels);
        }
    }
    const long whole = static_cast<long>(current_.viewport[2]) * current_.viewport[3];
    return region.area() * 2 <= whole;
}

// The changed pixels of the cleared window get every sprite that covers them, in order; then
// they go into the picture, and the whole picture out into the window.
void Backdrop::redrawPart(const std::vector<Sprite*>& sprites, const PixelRegion& region) {
    std::vector<std::optional<PixelRect>> pixels;
    pixels.reserve(sprites.size());
    for (const Sprite* sprite : sprites) {
        pixels.push_back(pixelsOf(*sprite));
    }
    glPushAttrib(GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& rect : region.rects()) {
        glScissor(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            if (!pixels[i] || pixels[i]->overlaps(rect)) {
                sprites[i]->draw();
            }
        }
    }
    // The blits below must not be cut.
    glDisable(GL_SCISSOR_TEST);

    const FramebufferCalls* calls = framebufferCalls();
    GLint drawing = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    calls->bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    const int x = view_.viewport[0];
    const int y = view_.viewport[1];
    for (const PixelRect& rect : region.rects()) {
        // Upside down, as the whole picture is taken.
        calls->blitFramebuffer(rect.x0, rect.y0, rect.x1, rect.y1, rect.x0 - x,
                               textureHeight_ - (rect.y0 - y), rect.x1 - x,
                               textureHeight_ - (rect.y1 - y), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    calls->bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawing));
    glPopAttrib();
    copyPicture();

    kept_.clear();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        kept_.push_back({sprites[i], Look(*sprites[i]), pixels[i]});
    }
    redrawnPixels_ = region.area();
}

// The picture is a texture of the viewport's size behind a framebuffer object of its own, so
// that both copies are framebuffer blits. Leaves that framebuffer bound for drawing.
bool Backdrop::prepareStore(const FramebufferCalls& calls, int width, int height) {
    if (framebuffer_ == 0) {
        GLuint name = 0;
        calls.genFramebuffers(1, &name);
        framebuffer_ = name;
    }
    calls.bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    if (texture_ != 0 && width == textureWidth_ && height == textureHeight_) {
        return complete_;
    }

    // The sprites' texture cache must not see this binding.
    glPushAttrib(GL_TEXTURE_BIT);
    if (texture_ == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture_ = name;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Unsized, so that the GL may keep the texels as given, in BGRA order: the layout of most
    // X visuals, between which a blit is a plain copy of rows.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glPopAttrib();
    textureWidth_ = width;
    textureHeight_ = height;

    calls.framebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_,
                               0);
    complete_ = calls.checkFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    return complete_;
}

void Backdrop::takePicture(const std::vector<Sprite*>& sprites) {
    valid_ = false;
    const int x = current_.viewport[0];
    const int y = current_.viewport[1];
    const int width = current_.viewport[2];
    const int height = current_.viewport[3];
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // A blit into or out of a multisampled window must not turn the picture over.
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    const FramebufferCalls* calls = framebufferCalls();
    if (width <= 0 || height <= 0 || width > largest || height > largest || calls == nullptr ||
        sampleBuffers != 0) {
        return;  // every frame then draws the sprites themselves
    }

    GLint drawing = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    if (prepareStore(*calls, width, height)) {
        // The scissor would cut the copy in the picture's own coordinates.
        glPushAttrib(GL_SCISSOR_BIT);
        glDisable(GL_SCISSOR_TEST);
        // Turned upside down, as the window keeps its rows top first and the texture bottom
        // first: the picture then lies in memory as the window does, and with the copy back
        // turned over as well, llvmpipe copies whole rows instead of drawing a textured quad.
        calls->blitFramebuffer(x, y, x + width, y + height, 0, height, width, 0,
                               GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glPopAttrib();
        valid_ = true;
    }
    calls->bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawing));
    if (!valid_) {
        return;
    }

    kept_.clear();
    for (const Sprite* sprite : sprites) {
        kept_.push_back({sprite, Look(*sprite), pixelsOf(*sprite)});
    }
    view_ = current_;
}

void Backdrop::copyPicture() const {
    const FramebufferCalls* calls = framebufferCalls();
    GLint reading = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    calls->bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    const int x = view_.viewport[0];
    const int y = view_.viewport[1];
    calls->blitFramebuffer(0, textureHeight_, textureWidth_, 0, x, y, x + textureWidth_,
                           y + textureHeight_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    calls->bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
}

void Backdrop::drawPictureQuad() const {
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

    // The texture's first row is the picture's top.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();

    for (const GLenum stack : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(stack);
        glPopMatrix();
    }
    glPopAttrib();
}
