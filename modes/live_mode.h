#pragma once

#include <memory>

#include "audio/sound_manager.h"
#include "core/state.h"
#include "modes/still_mail.h"
#include "physics/box.h"
#include "physics/line.h"
#include "render/font.h"
#include "render/sprite.h"
#include "render/text_sprite.h"

// The live game: the ramp grid, the falling mail, the bins and the three counters.
class LiveMode final : public State {
public:
    explicit LiveMode(const char* name);

    bool enter(State* previous) override;
    bool leave(State* next) override;
    void onIdle() override;
    void onDisplay() override;
    void onMouse(int button, int buttonState, int x, int y) override;
    void onPassiveMotion(int x, int y) override;

    // Index into ramps of the grid cell under a window pixel, or -1 outside the grid.
    static int rampIndexAt(int x, int y);
    // The ramp under a window pixel when the pointer is close enough to its line, else null.
    Line* rampUnderPointer(int x, int y) const;

    int sortedCount = 0;
    int lives = 0;
    SoundManager sounds;
    BoxList boxes;
    RampList ramps;
    float nextSpawnTime = 0.0f;
    float spawnInterval = 0.0f;
    Sprite background;
    Sprite foreground;
    std::unique_ptr<Font> font;
    std::unique_ptr<TextSprite> sortedText;
    std::unique_ptr<TextSprite> livesText;
    std::unique_ptr<TextSprite> bestText;  // the best so far, this game included
    StillMail stillMail;

private:
    void scoreFallenPieces();
    void loseStuckPieces();
    void spawnWhenDue();
    void loseLife();
    void dropBox(std::size_t index);
    void showSorted();
    void showLives();
    void showBest();
};
