#include "modes/end_state.h"

#include <GL/freeglut.h>

#include "core/frame_clock.h"
#include "modes/instances.h"
#include "modes/records.h"
#include "render/texture_cache.h"

namespace {
// Clicks in the first seconds are likely meant for the game that just ended.
constexpr float kGuardSeconds = 3.0f;
}  // namespace

bool EndState::enter(State* previous) {
    sprite = Sprite();
    sprite.scale = {800.0f, 800.0f, 800.0f};
    // Only the live game has a count to show.
    const int count = previous == &liveMode ? liveMode.sortedCount : 0;
    sprite.texture = TextureCache::acquire("./img/end.jpg");

    font = std::make_unique<Font>("ARIBLK.TTF", 32);
    messageText = std::make_unique<TextSprite>(font.get());
    messageText->position = {-200.0f, 290.0f, 0.0f};
    messageText->scale = {40.0f, 40.0f, 40.0f};
    messageText->color = {0.0f, 0.0f, 1.0f, 1.0f};
    // The best is kept when a game ends; a game that only equals it sets no new one.
    const bool newBest = count > records.data().best;
    if (newBest) {
        SaveData next = records.data();
        next.best = count;
        records.update(next);
    }
    messageText->formatText(newBest ? "Game Over\nYou sorted %d\npieces of mail\nNew best: %d"
                                    : "Game Over\nYou sorted %d\npieces of mail\nBest: %d",
                            count, records.data().best);

    enteredAt = static_cast<float>(FrameClock::seconds);
    return true;
}

bool EndState::leave(State*) {
    font.reset();
    messageText.reset();
    return true;
}

void EndState::onDisplay() {
    sprite.draw();
    messageText->draw();
}

void EndState::onMouse(int button, int buttonState, int, int) {
    if (button != GLUT_LEFT_BUTTON || buttonState != GLUT_UP) {
        return;
    }
    if (!(static_cast<float>(FrameClock::seconds) - enteredAt > kGuardSeconds)) {
        return;
    }
    changeState(&liveMode);
}
