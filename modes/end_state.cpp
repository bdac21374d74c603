#include "modes/end_state.h"

#include <GL/freeglut.h>

#include "core/frame_clock.h"
#include "modes/instances.h"
#include "modes/records.h"
#include "render/texture_cache.h"

namespace {
// Clicks in the first seconds are likely meant for the game that just ended.
constexpr float kGuardSeconds = 3.0f;

// The prompt sits on the dark label that end.jpg draws at the bottom of the screen.
constexpr float kPromptScale = 24.0f;
constexpr float kPromptBaseline = -279.0f;
constexpr Color4 kPromptTakingClicks{1.0f, 0.965f, 0.863f, 1.0f};
// Faint on the label: there, but plainly not ready yet.
constexpr Color4 kPromptWaiting{1.0f, 0.965f, 0.863f, 0.3f};
}  // namespace

bool EndState::enter(State* previous) {
    sprite = Sprite();
    sprite.scale = {800.0f, 800.0f, 800.0f};
    // Only the live game has a count to show.
    const int count = previous == &liveMode ? liveMode.sortedCount : 0;
    sprite.texture = TextureCache::acquire("./img/end.jpg");

    font = liveMode.runFont();
    messageText = std::make_unique<TextSprite>(font.get());
    messageText->position = {-200.0f, 290.0f, 0.0f};
    messageText->scale = {40.0f, 40.0f, 40.0f};
    messageText->color = {0.0f, 0.0f, 1.0f, 1.0f};
    // The best is kept when a game ends; a game that only equals it sets no new one. The
    // comparison is with the best as saved now, which another window may have raised.
    bool newBest = false;
    records.change([&](SaveData& kept) {
        newBest = count > kept.best;
        if (newBest) {
            kept.best = count;
        }
    });
    const char* const pieces = count == 1 ? "piece" : "pieces";
    messageText->formatText(newBest ? "Game Over\nYou sorted %d\n%s of mail\nNew best: %d"
                                    : "Game Over\nYou sorted %d\n%s of mail\nBest: %d",
                            count, pieces, records.data().best);

    promptText = std::make_unique<TextSprite>(font.get());
    promptText->scale = {kPromptScale, kPromptScale, kPromptScale};
    promptText->formatText("Click to play again");
    promptText->position = {-promptText->width() / 2.0f,
                            kPromptBaseline + promptText->lineSpacing * kPromptScale, 0.0f};
    promptText->color = kPromptWaiting;
    promptDrawnTakingClicks = false;

    enteredAt = static_cast<float>(FrameClock::seconds);
    return true;
}

bool EndState::leave(State*) {
    promptText.reset();
    messageText.reset();
    font.reset();
    return true;
}

bool EndState::takesClicks() const {
    return static_cast<float>(FrameClock::seconds) - enteredAt > kGuardSeconds;
}

void EndState::onDisplay() {
    sprite.draw();
    messageText->draw();
    promptDrawnTakingClicks = takesClicks();
    promptText->color = promptDrawnTakingClicks ? kPromptTakingClicks : kPromptWaiting;
    promptText->draw();
}

void EndState::onMouse(int button, int buttonState, int, int) {
    if (button != GLUT_LEFT_BUTTON || buttonState != GLUT_UP) {
        return;
    }
    if (!takesClicks()) {
        return;
    }
    changeState(&liveMode);
}
