#include "modes/game_ahead.h"

#include <array>

#include "modes/instances.h"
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
}  // namespace

bool GameAhead::prepareNext() {
    if (next_ < kPictures.size()) {
        TextureCache::prepare(kPictures[next_]);
    } else if (next_ == kPictures.size()) {
        liveMode.runFont();
    } else {
        return false;
    }
    ++next_;
    return true;
}
