#pragma once

#include <vector>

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
    // they were when it was taken; otherwise one by one, and takes a new picture of them.
    void draw(const std::vector<Sprite*>& sprites);
    // Drops the picture and its texture; the next draw starts over.
    void forget();

    // True when the last draw used the picture.
    bool drewPicture() const { return drewPicture_; }

private:
    bool pictureShows(const std::vector<Sprite*>& sprites) const;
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

    std::vector<Look> looks_;  // the sprites as they were when the picture was taken
    View view_;                // and the view they were drawn in
    View current_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool complete_ = false;  // the framebuffer takes the texture at its current size
    bool valid_ = false;
    bool drewPicture_ = false;
};
