/*
 * Shows a recorded game in the window, either watched with controls or as a silent demo. load()
 * stores what to play, and enter() builds the rules, the player and the texts from it. onIdle()
 * turns real time into recorded frames, which change the rules; onDisplay() only reads the rules
 * and draws them. Input never reaches the rules: it changes speed or pause, or leaves the state.
 * leave() drops what enter() allocated, while the replay itself stays for another enter().
 */
#include "modes/replay_mode.h"

#include <GL/freeglut.h>

#include "core/frame_clock.h"
#include "core/key_bindings.h"
#include "core/output_lines.h"
#include "modes/counter_plates.h"
#include "modes/game_sounds.h"
#include "modes/instances.h"
#include "modes/records.h"
#include "render/texture_cache.h"

namespace {

// More frames than this in one pass would stall the window behind a slow machine; the
// playback falls behind instead.
constexpr int kMostFramesPerPass = 64;
constexpr Color4 kLightText{1.0f, 0.96f, 0.85f, 1.0f};

Sprite fullScreenPicture(const char* path) {
    Sprite picture;
    picture.scale = {800.0f, 800.0f, 800.0f};
    picture.texture = TextureCache::acquire(path);
    return picture;
}

// A dark band, so light text reads over any part of the field.
Sprite band(float y, float height) {
    Sprite shade;
    shade.position = {0.0f, y, 0.0f};
    shade.scale = {800.0f, height, 1.0f};
    shade.color = {0.0f, 0.0f, 0.0f, 0.6f};
    return shade;
}

std::unique_ptr<TextSprite> lightText(Font* font, float x, float y, float size) {
    auto text = std::make_unique<TextSprite>(font);
    text->position = {x, y, 0.0f};
    text->scale = {size, size, size};
    text->color = kLightText;
    return text;
}

}  // namespace

// Takes effect at the next enter(). A running player reads replay_ by reference, so loading
// between enter() and leave() would change the recording under it.
void ReplayMode::load(Replay replay, Purpose purpose, State* backTo) {
    replay_ = std::move(replay);
    purpose_ = purpose;
    backTo_ = backTo;
}

bool ReplayMode::enter(State*) {
    background = fullScreenPicture("./img/bg.jpg");
    foreground = fullScreenPicture("./img/fg.png");
    // The demo is silent; a watched game sounds as it did.
    rules_ = std::make_unique<LiveRules>(isDemo() ? nullptr : &liveMode.sounds);
    player_ = std::make_unique<ReplayPlayer>(replay_, *rules_);
    player_->start();
    speed_ = 1;
    paused_ = false;
    over_ = false;
    behind_ = 0.0;

    font = std::make_unique<Font>("ARIBLK.TTF", 32);
    sortedText = std::make_unique<TextSprite>(font.get());
    livesText = std::make_unique<TextSprite>(font.get());
    plateText = std::make_unique<TextSprite>(font.get());
    for (TextSprite* text : {sortedText.get(), livesText.get(), plateText.get()}) {
        text->color = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    // The middle plate, the best's in a game, says what is playing.
    plateText->formatText(isDemo() ? "Demo" : "Replay");
    fitToPlate(*plateText, counter_plates::kBestCentre);
    // The counter texts are new and still unwritten; forgetting the shown values makes the first
    // onDisplay() fill them in.
    shownSorted_.reset();
    shownLives_.reset();
    statusPanel = band(282.0f, 36.0f);
    statusText = lightText(font.get(), -390.0f, 296.0f, 18.0f);
    signLeft = lightText(font.get(), -250.0f, 60.0f, 40.0f);
    signRight = lightText(font.get(), 0.0f, 60.0f, 40.0f);
    signLeft->formatText("Demo");
    signRight->formatText("press any key");
    // "Demo", a dash, "press any key", centred; the font has no dash that long.
    const float gap = 56.0f;
    // With words 100 and 200 wide, whole is 356: the left word starts at -178, the right one at
    // -178 + 100 + 56 = -22 and ends at 178. The dash is centred in the gap, at -50.
    const float whole = signLeft->width() + gap + signRight->width();
    signLeft->position.x = -whole / 2.0f;
    signRight->position.x = signLeft->position.x + signLeft->width() + gap;
    signDash = Sprite();
    signDash.position = {signLeft->position.x + signLeft->width() + gap / 2.0f, 18.0f, 0.0f};
    signDash.scale = {gap * 0.6f, 4.0f, 1.0f};
    signDash.color = kLightText;
    // Reads speed_, paused_ and over_, so it comes after they are set.
    showStatus();
    if (!isDemo()) {
        liveMode.sounds.play(GameSound::kBackground);
    }
    return true;
}

bool ReplayMode::leave(State*) {
    if (!isDemo()) {
        liveMode.sounds.stopAll();
    }
    // The player goes first because it holds a reference to the rules.
    player_.reset();
    // There are no rules when enter() has not run since the last leave().
    if (rules_) {
        rules_->endGame();
    }
    rules_.reset();
    signLeft.reset();
    signRight.reset();
    statusText.reset();
    sortedText.reset();
    livesText.reset();
    plateText.reset();
    // The texts were made with a pointer to this font, so it goes after them.
    font.reset();
    return true;
}

// Plays as many recorded frames as the time passed, times the speed, covers.
void ReplayMode::onIdle() {
    if (paused_ || over_) {
        return;
    }
    // Speed scales the time owed, not the frames' own length, so the rules step exactly as
    // recorded. At 4x a pass of 0.016 s owes 0.064 s, about four frames of 0.016 s.
    behind_ += static_cast<double>(FrameClock::delta) * speed_;
    for (int played = 0; played < kMostFramesPerPass; ++played) {
        if (player_->finished() || player_->difference()) {
            break;
        }
        // Read before playFrame(), which moves past this frame. A frame longer than the time owed
        // waits, and the remainder carries over to the next pass.
        const double next = player_->nextFrameSeconds();
        if (next > behind_) {
            break;
        }
        if (!player_->playFrame()) {
            break;
        }
        behind_ -= next;
    }
    // Never owe more than a pass can play: a stall is not caught up at a rush.
    if (behind_ > 0.1) {
        behind_ = 0.1;
    }
    // Tested again here because the loop may have just played the last frame or met a difference.
    // Setting over_ makes later passes return at the top, so the ending is reported once.
    if (player_->finished() || player_->difference()) {
        over_ = true;
        if (const auto& difference = player_->difference()) {
            OutputLines::say("The replay went another way than recorded, at " + *difference);
        }
        // The demo's game over leads back to the title, which shows it again after a while.
        if (isDemo()) {
            // The return keeps the code below from using rules_ and statusText after the state
            // change, since leave() drops both.
            backToTitle();
            return;
        }
        OutputLines::say("Replay over: " + std::to_string(rules_->sortedCount) + " sorted");
        showStatus();
    }
}

void ReplayMode::showStatus() {
    if (isDemo()) {
        // onDisplay() returns before drawing this line in a demo, so a blank is enough.
        statusText->formatText(" ");
        return;
    }
    // The pause key is the player's own, as in the game.
    const std::string pauseKey = keyName(boundKey(records.data().keys, Action::kPause));
    if (over_) {
        statusText->formatText(backTo_ != nullptr
                                   ? "Replay over: %d sorted. Click to go back"
                                   : "Replay over: %d sorted. Click to go to the title",
                               rules_->sortedCount);
    } else if (paused_) {
        statusText->formatText("Replay %dx paused.  %s: play   1 2 4: speed", speed_,
                               pauseKey.c_str());
    } else {
        statusText->formatText("Replay %dx.  1 2 4: speed   %s: pause", speed_, pauseKey.c_str());
    }
}

void ReplayMode::onDisplay() {
    // The text is formatted and fitted again only when the count has changed, or on the first draw
    // after enter().
    if (!shownSorted_ || *shownSorted_ != rules_->sortedCount) {
        sortedText->formatText("%d sorted", rules_->sortedCount);
        fitToPlate(*sortedText, counter_plates::kSortedCentre);
        shownSorted_ = rules_->sortedCount;
    }
    if (!shownLives_ || *shownLives_ != rules_->lives) {
        livesText->formatText("Lives: %d", rules_->lives);
        fitToPlate(*livesText, counter_plates::kLivesCentre);
        shownLives_ = rules_->lives;
    }
    // Drawn back to front: ramps and boxes lie between the two pictures, and the counters go over
    // the foreground.
    background.draw();
    for (const auto& ramp : rules_->ramps) {
        ramp->draw();
    }
    for (const auto& box : rules_->boxes) {
        box->draw();
    }
    foreground.draw();
    sortedText->draw();
    livesText->draw();
    plateText->draw();
    if (isDemo()) {
        drawDemoSign();
        return;
    }
    statusPanel.draw();
    statusText->draw();
}

void ReplayMode::drawDemoSign() {
    Sprite shade = band(20.0f, 80.0f);
    shade.draw();
    signLeft->draw();
    signDash.draw();
    signRight->draw();
}

void ReplayMode::backToTitle() {
    changeState(&startState);
}

void ReplayMode::goBackFromWatching() {
    changeState(backTo_ != nullptr ? backTo_ : &startState);
}

bool ReplayMode::goBack() {
    // False means nothing was changed: a demo, or a replay with no screen to go back to, is not
    // left this way.
    if (isDemo() || backTo_ == nullptr) {
        return false;
    }
    goBackFromWatching();
    return true;
}

void ReplayMode::onMouse(int, int buttonState, int, int) {
    // GLUT reports a press and its release separately; acting on the release alone makes one click
    // count once.
    if (buttonState != GLUT_UP) {
        return;
    }
    if (isDemo()) {
        backToTitle();
    } else if (over_) {
        goBackFromWatching();
    }
}

void ReplayMode::onKeyboard(unsigned char key, int, int) {
    if (isDemo()) {
        backToTitle();
        return;
    }
    // Once over, the status line holds the final count, and a new speed would have nothing to
    // play.
    if (over_) {
        return;
    }
    switch (key) {
        case '1':
        case '2':
        case '4':
            speed_ = key - '0';
            break;
        default:
            return;
    }
    showStatus();
}

void ReplayMode::onSpecial(int, int, int) {
    if (isDemo()) {
        backToTitle();
    }
}

void ReplayMode::onAction(Action action) {
    if (isDemo()) {
        backToTitle();
        return;
    }
    // Pause works only before the end and choose only after it, so the two never compete. Back
    // works at either time, but does nothing when goBack() has no screen to return to.
    if (action == Action::kPause && !over_) {
        paused_ = !paused_;
        showStatus();
    } else if (action == Action::kChoose && over_) {
        goBackFromWatching();
    } else if (action == Action::kBack) {
        goBack();
    }
}
