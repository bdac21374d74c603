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

// A unit quad placed by position, turned by angle (degrees about z), shifted by pivot,
// stretched by scale, tinted by color and textured by texture. Everything drawn is one.
class Sprite {
public:
    Sprite();
    Sprite(const Sprite&) = default;
    Sprite& operator=(const Sprite&) = default;
    // No virtual destructor: sprites are never deleted through a Sprite pointer, and the
    // classes derived from it are final.

    virtual void draw();

    // Takes the texture for path from the cache; returns its id, -1 when it is unusable.
    // Without a current GL context the sprite is left untextured and the cache untouched.
    int setTexture(const char* path);

    void beginDraw();
    void endDraw();

    Point3 position{0.0f, 0.0f, 0.0f};
    Point3 pivot{0.0f, 0.0f, 0.0f};
    Point3 scale{1.0f, 1.0f, 1.0f};
    float angle = 0.0f;
    Color4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool blend = true;
    TexCoord2 texOffset{0.0f, 0.0f};
    TexCoord2 texScale{1.0f, 1.0f};
    bool texTransform = false;
    Texture* texture = nullptr;  // borrowed from TextureCache
    int displayList = 0;
};

// The shared unit-quad display list; 0 until a sprite is built with a GL context current.
extern int unitQuadList;
// What the last beginDraw established: bound texture (-1: texturing off) and blending.
extern int boundTextureId;
extern bool blendEnabled;

void buildUnitQuad();
