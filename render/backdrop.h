#pragma once

#include <optional>
#include <vector>

#include "render/pixel_rect.h"
#include "render/sprite.h"

struct FramebufferCalls;

// A picture of sprites that seldom change, taken from the frame in which they were last
// drawn, so that later frames copy it instead of drawing every sprite again. The
// sprites must be plain ones (drawn by Sprite::draw) and come first in the frame, right after
// the clear. Needs a current GL context for everything but construction.
class Backdrop {
public:
    Backdrop() = default;
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    // Draws the sprites in order: as the picture when they, the view and the viewport are as
    // they were when it was taken. When a few of them changed, came or went, only the pixels
    // they cover (then and now) are drawn again, sprite by sprite, into the picture; otherwise
    // all are drawn one by one and a new picture taken of them.
    void draw(const std::vector<Sprite*>& sprites);
    // Drops the picture and its texture; the next draw starts over.
    void forget();

    // True when the last draw used the picture as it was.
    bool drewPicture() const { return drewPicture_; }
    // The pixels the last draw drew again into the picture; none when it drew everything, or
    // only copied the picture.
    long redrawnPixels() const { return redrawnPixels_; }

private:
    bool sameViewAsPicture() const;
    bool pictureShows(const std::vector<Sprite*>& sprites) const;
    bool changedPixels(const std::vector<Sprite*>& sprites, PixelRegion& region) const;
    void redrawPart(const std::vector<Sprite*>& sprites, const PixelRegion& region);
    std::optional<PixelRect> pixelsOf(const Sprite& sprite) const;
    bool prepareStore(const FramebufferCalls& calls, int width, int height);
    void takePicture(const std::vector<Sprite*>& sprites);
    void copyPicture() const;
    void drawPictureQuad() const;

    struct View {
        int viewport[4] = {};
        float projection[16] = {};
        float modelview[16] = {};
    };

    // What of a sprite shows in the picture: its fields, without the sprite's behaviour.
    struct Look {
        explicit Look(const Sprite& sprite);
        bool operator==(const Look& other) const;

        Point3 position;
        Point3 pivot;
        Point3 scale;
        float angle;
        Color4 color;
        bool blend;
        bool texTransform;
        TexCoord2 texOffset;
        TexCoord2 texScale;
        const Texture* texture;
        StandIn standIn;
        int displayList;
    };

    // A sprite as it was when the picture was taken, and the pixels it covered then.
    struct Kept {
        const Sprite* sprite;
        Look look;
        std::optional<PixelRect> pixels;
    };

    std::vector<Kept> kept_;  // in the order they were drawn
    View view_;               // and the view they were drawn in
    View current_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool complete_ = false;  // the framebuffer takes the texture at its current size
    bool valid_ = false;
    bool drewPicture_ = false;
    long redrawnPixels_ = 0;
};
