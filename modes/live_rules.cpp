#include "modes/live_rules.h"

#include "modes/game_sounds.h"
#include "modes/replay_recorder.h"
#include "physics/physics_frame.h"
#include "physics/ramp_grid.h"

namespace {
constexpr float kBottomLine = -250.0f;
constexpr int kStartingLives = 10;
constexpr int kPiecesPerExtraLife = 4;
constexpr float kFirstSpawnDelay = 1.5f;
constexpr float kFirstSpawnInterval = 4.0f;
constexpr double kSpawnSpeedUp = 0.2;
constexpr float kShortestSpawnInterval = 1.0f;
constexpr float kLongestSpawnInterval = 5.0f;
// Rush: once Classic's pace is reached (a piece every 2 s), the gap between pieces keeps
// shrinking on the game's own running time, down to its floor; and lives come back less often.
constexpr float kRushFirstGap = 2.0f;
constexpr float kRushGapShrink = 0.01f;
constexpr float kRushShortestGap = 0.8f;
constexpr int kRushPiecesPerExtraLife = 5;
const Point3 kSpawnPosition{0.0f, 300.0f, 0.0f};
const Point3 kMailSize{50.0f, 25.0f, 0.0f};

// The bin of kind k spans x from 200k - 300 to 200k - 100, both bounds excluded.
bool insideBinOf(int kind, float x) {
    return x > 200.0f * kind - 300.0f && x < 200.0f * kind - 100.0f;
}
}  // namespace

void LiveRules::startGame(int now, GameMode mode) {
    mode_ = mode;
    playedTime_ = 0.0;
    rushGap = 0.0f;
    rushDue = 0.0;
    ramps = buildRampGrid();
    sortedCount = 0;
    lives = kStartingLives;
    stillMail.clear();
    nextSpawnTime = static_cast<float>(now) + kFirstSpawnDelay;
    spawnInterval = kFirstSpawnInterval;
    if (recorder != nullptr) {
        recorder->started(now, mode);
    }
}

void LiveRules::step(float dt, int now) {
    playedTime_ += static_cast<double>(dt);
    stepPhysics(boxes, dt);

    // One knock per frame, however many pieces landed.
    for (const auto& box : boxes) {
        if (box->rampHit) {
            play(GameSound::kHitRamp);
            break;
        }
    }

    scoreFallenPieces();
    loseStuckPieces(dt);
    if (rushGap > 0.0f) {
        rushSpawnWhenDue();
    } else {
        spawnWhenDue(now);
    }
    if (recorder != nullptr) {
        recorder->stepped(dt, now, *this);
    }
}

bool LiveRules::switchRamp(std::size_t index) {
    if (index >= ramps.size()) {
        return false;
    }
    Line& ramp = *ramps[index];
    ramp.setActive(!ramp.active);
    play(ramp.active ? GameSound::kRampOut : GameSound::kRampIn);
    if (recorder != nullptr) {
        recorder->switchedRamp(index);
    }
    return true;
}

void LiveRules::endGame() {
    boxes.clear();
    ramps.clear();
    stillMail.clear();
}

// Pieces below the bottom line are sorted into their bin or lost, in spawn order.
void LiveRules::scoreFallenPieces() {
    size_t j = 0;
    while (j < boxes.size()) {
        const Box& box = *boxes[j];
        if (!(box.position.y < kBottomLine)) {
            ++j;
            continue;
        }
        if (insideBinOf(box.kind, box.position.x)) {
            ++sortedCount;
            const int perExtraLife =
                mode_ == GameMode::kRush ? kRushPiecesPerExtraLife : kPiecesPerExtraLife;
            if (sortedCount % perExtraLife == 0) {
                play(GameSound::kExtraLife);
                ++lives;
            } else {
                play(GameSound::kGood);
            }
        } else {
            loseLife();
        }
        dropBox(j);
    }
}

// A piece that has kept still for long lies where nothing will move it again (in the dip
// between two ramps, or on a pile there): it counts as lost, as if it had missed the bins.
void LiveRules::loseStuckPieces(float dt) {
    for (const Box* stuck : stillMail.update(boxes, dt)) {
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            if (boxes[j].get() == stuck) {
                loseLife();
                dropBox(j);
                break;
            }
        }
    }
}

void LiveRules::loseLife() {
    --lives;
    play(GameSound::kBad);
}

void LiveRules::dropBox(std::size_t index) {
    stillMail.forget(boxes[index].get());
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(index));
}

// At most one piece a frame. The interval shrinks to 1 s, but a due time must be passed by
// whole seconds, strictly: at the floor a piece comes every 2 seconds.
void LiveRules::spawnWhenDue(int now) {
    if (!(static_cast<double>(now) > nextSpawnTime)) {
        return;
    }
    float interval = static_cast<float>(spawnInterval - kSpawnSpeedUp);
    if (interval < kShortestSpawnInterval) {
        interval = kShortestSpawnInterval;
    }
    if (interval > kLongestSpawnInterval) {
        interval = kLongestSpawnInterval;
    }
    spawnInterval = interval;
    nextSpawnTime = static_cast<float>(now + static_cast<double>(spawnInterval));
    // Whole seconds cannot measure a shorter gap than Classic's, so from here Rush keeps its
    // own time.
    if (mode_ == GameMode::kRush && !(spawnInterval > kShortestSpawnInterval)) {
        rushGap = kRushFirstGap;
        rushDue = playedTime_ + static_cast<double>(rushGap);
    }
    spawn();
}

void LiveRules::rushSpawnWhenDue() {
    if (!(playedTime_ >= rushDue)) {
        return;
    }
    rushGap -= kRushGapShrink;
    if (rushGap < kRushShortestGap) {
        rushGap = kRushShortestGap;
    }
    rushDue = playedTime_ + static_cast<double>(rushGap);
    spawn();
}

void LiveRules::spawn() {
    boxes.push_back(std::make_unique<Box>(kSpawnPosition, kMailSize, &ramps));
    play(GameSound::kSpawn);
}

void LiveRules::play(const char* name) {
    if (sounds_ != nullptr) {
        sounds_->play(name);
    }
}
