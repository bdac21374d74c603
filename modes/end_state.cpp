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
    // A slower game's best is kept apart, and its guard lasts as long in its own time.
    const int speed = previous == &liveMode ? liveMode.clock.speed() : kFullSpeed;
    guardSeconds = kGuardSeconds * static_cast<float>(kFullSpeed) / static_cast<float>(speed);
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
        newBest = count > kept.bestAt(speed);
        if (newBest) {
            kept.bestAt(speed) = count;
        }
    });
    const char* const pieces = count == 1 ? "piece" : "pieces";
    messageText->formatText(newBest ? "Game Over\nYou sorted %d\n%s of mail\nNew best: %d"
                                    : "Game Over\nYou sorted %d\n%s of mail\nBest: %d",
                            count, pieces, records.data().bestAt(speed));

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
    return static_cast<float>(FrameClock::seconds) - enteredAt > guardSeconds;
}

void EndState::onDisplay() {
    sprite.draw();
    messageText->draw();
    promptDrawnTakingClicks = takesClicks();
    promptText->color = promptDrawnTakingClicks ? kPromptTakingClicks : kPromptWaiting;
    promptText->draw();
}

// Enter, Space or the pad's button play again, as a click does.
void EndState::onAction(Action action) {
    if (action == Action::kChoose && takesClicks()) {
        changeState(&liveMode);
    }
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
