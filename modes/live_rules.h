#pragma once

#include <cstddef>

#include "audio/sound_manager.h"
#include "modes/game_mode.h"
#include "modes/still_mail.h"
#include "physics/box.h"
#include "physics/line.h"

class ReplayRecorder;

// The rules of the live game, without a window: the ramp grid, the mail in play, spawning,
// scoring, stuck mail and lives. Needs no GL context, font or sound output; the pieces and
// ramps carry no picture while there is no context. The live mode adds the window to it, and
// anything else that plays games (a test, a replay) can drive it alone.
class LiveRules {
public:
    // Plays its sounds on sounds; with none it plays silently.
    explicit LiveRules(SoundManager* sounds = nullptr) : sounds_(sounds) {}

    // A new game of the given mode at the whole second now of game time: all ramps off, no
    // mail, 10 lives, the first piece due 1.5 s later. The column and kind of each piece come
    // from std::rand(), so std::srand() before it makes the game repeatable.
    void startGame(int now, GameMode mode = GameMode::kClassic);
    // One frame: dt seconds of physics, then the ramp knock, scoring, stuck mail and the spawn,
    // now being the whole seconds of game time at this frame. Meant for a game not yet over.
    void step(float dt, int now);
    bool isOver() const { return lives <= 0; }
    GameMode mode() const { return mode_; }
    // Switches the ramp at index (row * 8 + column) on or off; false, and nothing played, when
    // there is no such ramp.
    bool switchRamp(std::size_t index);
    // Frees the mail, then the ramps it points to.
    void endGame();

    int sortedCount = 0;
    int lives = 0;
    BoxList boxes;
    RampList ramps;
    float nextSpawnTime = 0.0f;
    float spawnInterval = 0.0f;
    StillMail stillMail;
    // When set, hears of the start, every step and every ramp switched; must outlive the game.
    ReplayRecorder* recorder = nullptr;
    // Rush only, once Classic's pace is reached: the game time between two pieces, and the
    // game time (the sum of the steps' dt since the start) at which the next one is due.
    float rushGap = 0.0f;
    double rushDue = 0.0;

private:
    void scoreFallenPieces();
    void loseStuckPieces(float dt);
    void spawnWhenDue(int now);
    void rushSpawnWhenDue();
    void spawn();
    void loseLife();
    void dropBox(std::size_t index);
    void play(const char* name);

    SoundManager* sounds_;
    GameMode mode_ = GameMode::kClassic;
    double playedTime_ = 0.0;  // the sum of every step's dt since the start
};
