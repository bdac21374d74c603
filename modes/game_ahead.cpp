#include "modes/game_ahead.h"

#include <GL/gl.h>

#include <array>
#include <vector>

#include "modes/instances.h"
#include "render/backdrop.h"
#include "render/overlay.h"
#include "render/text_sprite.h"
#include "render/texture_cache.h"

namespace {
// In the order they are first shown: the instructions on the first click, the field on the
// second, the mail a moment later, the game-over screen last.
constexpr std::array<const char*, 13> kPictures = {
    "./img/instructions.jpg", "./img/bg.jpg",      "./img/fg.png",      "./img/ramp1.png",
    "./img/ramp2.png",        "./img/ramp1on.png", "./img/ramp2on.png", "./img/ramp1glow.png",
    "./img/ramp2glow.png",    "./img/letter1.jpg", "./img/letter2.jpg", "./img/letter3.jpg",
    "./img/end.jpg",
};

Sprite spriteOf(const char* path, float width, float height) {
    Sprite sprite;
    sprite.texture = TextureCache::peek(path);
    sprite.scale = {width, height, 1.0f};
    return sprite;
}

// The GL driver builds the programs for each way of drawing the first time it is used, which
// on llvmpipe costs the live game's first frame tens of milliseconds. Drawn once here as the
// game draws (its still layers as a picture, mail under the laid-over foreground, text, a
// veil), into the back buffer, which the title's next frame clears before it shows.
void warmLiveDrawing() {
    Sprite background = spriteOf("./img/bg.jpg", 800.0f, 800.0f);
    Sprite glow = spriteOf("./img/ramp1glow.png", 77.0f, 77.0f);
    Sprite ramp = spriteOf("./img/ramp1.png", 77.0f, 77.0f);
    Sprite lit = spriteOf("./img/ramp2on.png", 77.0f, 77.0f);
    Sprite foreground = spriteOf("./img/fg.png", 800.0f, 800.0f);
    Sprite letter = spriteOf("./img/letter1.jpg", 50.0f, 25.0f);
    letter.angle = 30.0f;
    Sprite veil;
    veil.scale = {800.0f, 600.0f, 1.0f};
    veil.color = {0.0f, 0.0f, 0.0f, 0.6f};
    TextSprite text(liveMode.runFont().get());
    text.scale = {32.0f, 32.0f, 32.0f};
    text.formatText("Lives: 10");

    glPushMatrix();
    Backdrop backdrop;
    const std::vector<Sprite*> layers = {&background, &glow, &ramp, &lit, &foreground};
    backdrop.draw(layers);
    backdrop.draw(layers);
    lit.angle = 90.0f;
    backdrop.draw(layers);
    if (canOverlay(foreground)) {
        beginOverlay(foreground);
        letter.draw();
        endOverlay();
    }
    letter.draw();
    text.draw();
    veil.draw();
    glFinish();
    backdrop.forget();
    glPopMatrix();
}
}  // namespace

bool GameAhead::prepareNext() {
    if (next_ < kPictures.size()) {
        TextureCache::prepare(kPictures[next_]);
    } else if (next_ == kPictures.size()) {
        liveMode.runFont();
    } else if (next_ == kPictures.size() + 1) {
        warmLiveDrawing();
    } else {
        return false;
    }
    ++next_;
    return true;
}
