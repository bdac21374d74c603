#include "modes/live_mode.h"

#include <GL/freeglut.h>

#include <cstdlib>
#include <string>

#include "core/frame_clock.h"
#include "core/key_bindings.h"
#include "core/output_lines.h"
#include "modes/game_sounds.h"
#include "modes/instances.h"
#include "modes/pointer_cursor.h"
#include "modes/records.h"
#include "modes/replay_header.h"
#include "render/texture_cache.h"

namespace {

// A full-width picture on the 800 by 800 quad; the view shows its middle 600 rows.
Sprite fullScreenPicture(const char* path, const StandIn& standIn) {
    Sprite picture;
    picture.scale = {800.0f, 800.0f, 800.0f};
    picture.texture = TextureCache::acquire(path);
    picture.standIn = standIn;
    return picture;
}

// Without its picture the field is the wall's grey-blue, so the ramps and mail still show on it.
StandIn plainWall() {
    StandIn wall;
    wall.color = {0.31f, 0.38f, 0.44f, 1.0f};
    return wall;
}

StandIn nothingInstead() {
    StandIn none;
    none.shape = StandIn::Shape::nothing;
    return none;
}

// The counters stand on light plates in the foreground picture; without it they stand on the
// dark bins, where only light text shows.
std::unique_ptr<TextSprite> counterText(Font* font, const Sprite& foreground) {
    auto text = std::make_unique<TextSprite>(font);
    text->color = foreground.pictureFailed() ? Color4{1.0f, 0.96f, 0.85f, 1.0f}
                                             : Color4{0.0f, 0.0f, 0.0f, 1.0f};
    return text;
}

std::unique_ptr<TextSprite> pauseText(Font* font, float x, float y, float size) {
    auto text = std::make_unique<TextSprite>(font);
    text->position = {x, y, 0.0f};
    text->scale = {size, size, size};
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    return text;
}

// A small light line on a dark plate, right-aligned in the top-right corner, the first row at
// the top and the others below it. The corner right of the right chute's frame (which ends at
// about x 243, past the mail's column) and above the top ramps is all it may cover, so a line
// too long for it is set smaller; the notice has the top-left corner.
std::unique_ptr<TextSprite> cornerSign(Font* font, const std::string& line, int row,
                                       Sprite& plate) {
    constexpr float kRight = 396.0f;
    constexpr float kLeftmost = 247.0f;
    constexpr float kTop = 294.0f;
    constexpr float kHeight = 28.0f;
    constexpr float kGap = 4.0f;
    constexpr float kPadding = 7.0f;
    constexpr float kTextScale = 16.0f;
    auto text = pauseText(font, 0.0f, 0.0f, kTextScale);
    text->formatText("%s", line.c_str());
    const float room = kRight - kLeftmost - 2.0f * kPadding;
    if (text->width() > room) {
        const float scale = kTextScale * room / text->width();
        text->scale = {scale, scale, scale};
    }
    const float top = kTop - static_cast<float>(row) * (kHeight + kGap);
    // Capitals stand about 0.7 of the scale tall; their middle is the plate's.
    const float baseline = top - kHeight / 2.0f - 0.35f * text->scale.y;
    text->position = {kRight - kPadding - text->width(),
                      baseline + text->lineSpacing * text->scale.y, 0.0f};
    plate = Sprite();
    plate.color = {0.0f, 0.0f, 0.0f, 0.6f};
    plate.scale = {text->width() + 2.0f * kPadding, kHeight, 1.0f};
    plate.position = {kRight - plate.scale.x / 2.0f, top - kHeight / 2.0f, 0.0f};
    return text;
}

// A dark veil over the whole field, so the game shows through, dimmed.
Sprite dimmingVeil() {
    Sprite shade;
    shade.scale = {800.0f, 600.0f, 1.0f};
    shade.color = {0.0f, 0.0f, 0.0f, 0.6f};
    return shade;
}

}  // namespace

LiveMode::LiveMode(const char* name) : State(name), LiveRules(&sounds) {}

// Not in the constructor: the mode is built before main, before the command line is read and
// the data folder is entered, and --help must not open the sound output.
void LiveMode::loadSounds() {
    sounds.init();
    loadGameSounds(sounds);
}

GameMode LiveMode::chosenMode() const {
    return modeForRun ? *modeForRun : gameModeOfNumber(records.data().mode);
}

void LiveMode::chooseMode(GameMode mode) {
    modeForRun.reset();
    records.change([mode](SaveData& kept) { kept.mode = gameModeNumber(mode); });
}

// Every game starts from the same place: all ramps off, no mail, 10 lives.
bool LiveMode::enter(State*) {
    background = fullScreenPicture("./img/bg.jpg", plainWall());
    foreground = fullScreenPicture("./img/fg.png", nothingInstead());
    const unsigned seed = gameSeeds.next();
    std::srand(seed);
    this->seed = seed;
    ReplayHeader header = newReplayHeader(gameVersion, seed);
    header.speed = std::to_string(records.data().speed);
    replayRecorder.begin(header);
    recorder = &replayRecorder;
    clock.start(FrameClock::seconds, records.data().speed);
    startGame(clock.seconds(), chosenMode());

    font = runFont();
    sortedText = counterText(font.get(), foreground);
    livesText = counterText(font.get(), foreground);
    bestText = counterText(font.get(), foreground);
    shown_.reset();
    showCounters();

    paused = false;
    highlightedRamp = -1;
    rampGlow = Sprite();
    rampGlow.standIn = nothingInstead();
    risingGlow = TextureCache::acquire("./img/ramp2glow.png");
    fallingGlow = TextureCache::acquire("./img/ramp1glow.png");
    pauseShade = dimmingVeil();
    pausedText = pauseText(font.get(), -172.0f, 122.0f, 64.0f);
    pausedText->formatText("Paused");
    resumeText = pauseText(font.get(), -180.0f, 16.0f, 26.0f);
    resumeText->formatText("Press %s to resume",
                           keyName(boundKey(records.data().keys, Action::kPause)).c_str());
    cursorRamp = kFirstCursorRamp;
    cursorShown = false;
    cursorEdge = Sprite();
    // Classic at full speed is the game as it always was, with no sign.
    int signRow = 0;
    speedText.reset();
    if (!clock.isFullSpeed()) {
        speedText = cornerSign(font.get(), "Speed " + std::to_string(clock.speed()) + " %",
                               signRow++, speedPlate);
    }
    modeText.reset();
    if (mode() != GameMode::kClassic) {
        modeText = cornerSign(font.get(), gameModeTitle(mode()), signRow++, modePlate);
    }
    showCursor(GLUT_CURSOR_CROSSHAIR);

    sounds.play(GameSound::kBackground);
    return true;
}

// Boxes go before the ramps they point to; the texts let go of the font, which the run keeps.
bool LiveMode::leave(State*) {
    setPaused(false);
    showCursor(GLUT_CURSOR_INHERIT);
    sounds.stopAll();
    backdropSprites.clear();
    backdrop.forget();
    endGame();
    font.reset();
    sortedText.reset();
    livesText.reset();
    pausedText.reset();
    resumeText.reset();
    highlightedRamp = -1;
    bestText.reset();
    speedText.reset();
    modeText.reset();
    return true;
}

std::shared_ptr<Font> LiveMode::runFont() {
    if (!runFont_) {
        runFont_ = std::make_shared<Font>("ARIBLK.TTF", 32);
    }
    return runFont_;
}

void LiveMode::onIdle() {
    // A held game stands still: nothing falls, scores or spawns.
    if (paused) {
        return;
    }
    clock.advance(FrameClock::uncappedDelta, FrameClock::delta, FrameClock::seconds);
    step(clock.delta(), clock.seconds());
    // Game over is the last thing a frame does: leave frees everything the step used.
    if (isOver()) {
        keepReplay();
        changeState(&endState);
    }
}

// The last game's replay replaces the one before; a failure costs one line and no game.
void LiveMode::keepReplay() {
    lastGameKept = false;
    if (replayRecorder.tooLong()) {
        OutputLines::say("This game ran too long for its replay to be kept");
        return;
    }
    if (const std::optional<std::string> problem =
            keptReplays.keepLastGame(replayRecorder.finish(*this))) {
        OutputLines::say("Can't keep the replay of this game in " + keptReplays.lastGamePath() +
                         ": " + *problem);
        return;
    }
    lastGameKept = true;
}
