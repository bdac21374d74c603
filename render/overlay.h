#pragma once

#include "render/sprite.h"

// Lays a picture over the sprites drawn between beginOverlay and endOverlay, as if it had been
// drawn after them, but only where they lie: it rides along on the second texture unit and is
// mixed in by its own alpha. The sprites drawn in between must hide what is behind them
// (Sprite::hidesBehind), since under them only the picture is mixed in, not the older pixels.
// Nothing else uses texture unit 1: endOverlay sets it back to GL's defaults (texturing off,
// no texture bound, modulate), not to whatever it was before.

// True when the picture can be laid over this way: it has a usable texture, a white opaque
// colour, blending and no texture transform, and the GL has a second texture unit.
bool canOverlay(const Sprite& picture);
void beginOverlay(const Sprite& picture);
void endOverlay();
