#include "core/frame_clock.h"
#include "modes/game_sounds.h"
#include "modes/instances.h"
#include "modes/live_mode.h"
#include "physics/physics_frame.h"

namespace {
constexpr float kBottomLine = -250.0f;
constexpr int kPiecesPerExtraLife = 4;
constexpr double kSpawnSpeedUp = 0.2;
constexpr float kShortestSpawnInterval = 1.0f;
constexpr float kLongestSpawnInterval = 5.0f;
const Point3 kSpawnPosition{0.0f, 300.0f, 0.0f};
const Point3 kMailSize{50.0f, 25.0f, 0.0f};

// The bin of kind k spans x from 200k - 300 to 200k - 100, both bounds excluded.
bool insideBinOf(int kind, float x) {
    return x > 200.0f * kind - 300.0f && x < 200.0f * kind - 100.0f;
}
}  // namespace

void LiveMode::onIdle() {
    // A held game stands still: nothing falls, scores or spawns.
    if (paused) {
        return;
    }

    // Physics: one frame of every piece of mail.
    stepPhysics(boxes, FrameClock::delta);

    // One knock per frame, however many pieces landed.
    for (const auto& box : boxes) {
        if (box->rampHit) {
            sounds.play(GameSound::kHitRamp);
            break;
        }
    }

    scoreFallenPieces();
    loseStuckPieces();
    spawnWhenDue();

    // Game over is the last thing a frame does: leave frees everything used above.
    if (lives <= 0) {
        changeState(&endState);
    }
}

// Pieces below the bottom line are sorted into their bin or lost, in spawn order.
void LiveMode::scoreFallenPieces() {
    size_t j = 0;
    while (j < boxes.size()) {
        const Box& box = *boxes[j];
        if (!(box.position.y < kBottomLine)) {
            ++j;
            continue;
        }
        if (insideBinOf(box.kind, box.position.x)) {
            ++sortedCount;
            showSorted();
            showBest();
            if (sortedCount % kPiecesPerExtraLife == 0) {
                sounds.play(GameSound::kExtraLife);
                ++lives;
                showLives();
            } else {
                sounds.play(GameSound::kGood);
            }
        } else {
            loseLife();
        }
        dropBox(j);
    }
}

// A piece that has kept still for long lies where nothing will move it again (in the dip
// between two ramps, or on a pile there): it counts as lost, as if it had missed the bins.
void LiveMode::loseStuckPieces() {
    for (const Box* stuck : stillMail.update(boxes, FrameClock::delta)) {
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            if (boxes[j].get() == stuck) {
                loseLife();
                dropBox(j);
                break;
            }
        }
    }
}

void LiveMode::loseLife() {
    --lives;
    showLives();
    sounds.play(GameSound::kBad);
}

void LiveMode::dropBox(std::size_t index) {
    stillMail.forget(boxes[index].get());
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(index));
}

// At most one piece a frame. The interval shrinks to 1 s, but a due time must be passed by
// whole seconds, strictly: at the floor a piece comes every 2 seconds.
void LiveMode::spawnWhenDue() {
    const int now = FrameClock::seconds;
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
    boxes.push_back(std::make_unique<Box>(kSpawnPosition, kMailSize, &ramps));
    sounds.play(GameSound::kSpawn);
}
