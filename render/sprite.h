#pragma once

#include "core/point3.h"

struct Texture;

struct Color4 {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

struct TexCoord2 {
    float u = 0.0f;
    float v = 0.0f;
};

// How a sprite shows when its picture did not load: so that the game stays readable, a layer
// over others can show nothing, and a ramp a plain bar in place of its picture.
struct StandIn {
    enum class Shape {
        quad,        // the sprite's quad, flat
        nothing,     // not drawn at all
        risingBar,   // a bar along the diagonal from bottom left to top right
        fallingBar,  // a bar along the diagonal from top left to bottom right
    };
    Shape shape = Shape::quad;
    Color4 color{1.0f, 1.0f, 1.0f, 1.0f};  // multiplied by the sprite's colour
};

// Everything on screen is this one quad, so the GL state of drawing lives in one place.
// beginDraw moves, turns, then shifts by pivot before stretching: the pivot is measured in the
// turned frame, which lets a picture swing about a point other than its centre.
class Sprite {
public:
    Sprite();
    Sprite(const Sprite&) = default;
    Sprite& operator=(const Sprite&) = default;
    // No virtual destructor: sprites are never deleted through a Sprite pointer, and the
    // classes derived from it are final.

    virtual void draw();

    // -1 for a picture that did not load: the sprite then draws as its standIn. Without a GL
    // context (static objects, the benchmark) it stays untextured and the cache untouched.
    int setTexture(const char* path);

    void beginDraw();
    void endDraw();
    // Multiplies the current matrix by the sprite's placement: the unit quad drawn after it
    // lands where draw() puts it.
    void applyTransform() const;
    // True when nothing drawn before shows through the sprite: it is drawn unblended, or its
    // colour and picture are opaque (then it is drawn unblended too).
    bool hidesBehind() const;
    // True when the sprite has a picture that did not load.
    bool pictureFailed() const;

    Point3 position{0.0f, 0.0f, 0.0f};
    Point3 pivot{0.0f, 0.0f, 0.0f};
    Point3 scale{1.0f, 1.0f, 1.0f};
    float angle = 0.0f;
    Color4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool blend = true;  // blending is skipped anyway when picture and colour are opaque
    TexCoord2 texOffset{0.0f, 0.0f};
    TexCoord2 texScale{1.0f, 1.0f};
    bool texTransform = false;
    Texture* texture = nullptr;  // the cache keeps every texture for the whole run
    StandIn standIn;
    int displayList = 0;
};

// One display list serves every sprite. The screens' sprites are built before the window
// exists and get it when enter assigns them a fresh Sprite.
extern int unitQuadList;
// What beginDraw last set, so that a run of sprites sharing a picture makes no GL calls for
// it. Code that changes these GL states behind its back must restore them.
extern int boundTextureId;
extern bool blendEnabled;

void buildUnitQuad();
