#include "modes/start_state.h"

#include <GL/freeglut.h>

#include "modes/instances.h"
#include "render/texture_cache.h"

// Set-up: a full-width picture; the top and bottom 100 units fall outside the view.
bool StartState::enter(State*) {
    sprite = Sprite();
    sprite.scale = {800.0f, 800.0f, 800.0f};
    sprite.position = {0.0f, 0.0f, 0.0f};
    sprite.texture = TextureCache::acquire(kSplashPicture);
    showingInstructions = false;
    shown_ = false;
    return true;
}

void StartState::onDisplay() {
    sprite.draw();
    shown_ = true;
}

void StartState::onIdle() {
    if (shown_) {
        ahead_.prepareNext();
    }
}

// Input: the first left release shows the instructions, the second starts the game.
void StartState::onMouse(int button, int buttonState, int, int) {
    if (button != GLUT_LEFT_BUTTON || buttonState != GLUT_UP) {
        return;
    }
    if (!showingInstructions) {
        showingInstructions = true;
        sprite.setTexture("./img/instructions.jpg");
        return;
    }
    changeState(&liveMode);
}
