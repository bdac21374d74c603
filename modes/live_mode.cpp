#include "modes/live_mode.h"

#include <algorithm>

#include "core/frame_clock.h"
#include "modes/counter_plates.h"
#include "modes/game_sounds.h"
#include "modes/records.h"
#include "physics/ramp_grid.h"
#include "render/texture_cache.h"

namespace {

// A full-width picture on the 800 by 800 quad; the view shows its middle 600 rows.
Sprite fullScreenPicture(const char* path) {
    Sprite picture;
    picture.scale = {800.0f, 800.0f, 800.0f};
    picture.texture = TextureCache::acquire(path);
    return picture;
}

std::unique_ptr<TextSprite> counterText(Font* font) {
    auto text = std::make_unique<TextSprite>(font);
    text->color = {0.0f, 0.0f, 0.0f, 1.0f};
    return text;
}

}  // namespace

// The sounds are loaded once for the whole run, before the window opens.
LiveMode::LiveMode(const char* name) : State(name) {
    sounds.init();
    loadGameSounds(sounds);
}

// Every game starts from the same place: all ramps off, no mail, 10 lives.
bool LiveMode::enter(State*) {
    background = fullScreenPicture("./img/bg.jpg");
    foreground = fullScreenPicture("./img/fg.png");
    ramps = buildRampGrid();

    sortedCount = 0;
    lives = 10;

    font = std::make_unique<Font>("ARIBLK.TTF", 32);
    sortedText = counterText(font.get());
    livesText = counterText(font.get());
    bestText = counterText(font.get());
    showSorted();
    showLives();
    showBest();
    stillMail.clear();

    nextSpawnTime = static_cast<float>(FrameClock::seconds) + 1.5f;
    spawnInterval = 4.0f;

    sounds.play("bg");
    return true;
}

// Boxes go before the ramps they point to; the texts before nothing else uses the font.
bool LiveMode::leave(State*) {
    sounds.stopAll();
    boxes.clear();
    ramps.clear();
    stillMail.clear();
    font.reset();
    sortedText.reset();
    livesText.reset();
    bestText.reset();
    return true;
}

void LiveMode::showSorted() {
    sortedText->formatText("%d sorted", sortedCount);
    fitToPlate(*sortedText, counter_plates::kSortedCentre);
}

void LiveMode::showLives() {
    livesText->formatText("Lives: %d", lives);
    fitToPlate(*livesText, counter_plates::kLivesCentre);
}

// The best so far counts this game as soon as it goes past the kept one.
void LiveMode::showBest() {
    bestText->formatText("Best: %d", std::max(records.data().best, sortedCount));
    fitToPlate(*bestText, counter_plates::kBestCentre);
}
