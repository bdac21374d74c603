#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/frame_clock.h"
#include "core/point3.h"
#include "core/state.h"
#include "modes/instances.h"
#include "modes/records.h"
#include "physics/box.h"
#include "physics_test_support.h"
#include "support/capture_stdout.h"
#include "support/gl_test_context.h"
#include "support/recording_sound_output.h"

// Helpers for the tests of the three game modes: a live game entered at a chosen time, pieces
// of mail placed exactly, and a record of the sounds the live game plays.
namespace live_mode_test {

using Names = std::vector<std::string>;

// The game loads its sounds from main; the tests run in the game folder and load them once.
inline void ensureGameSounds() {
    if (liveMode.sounds.count == 0) {
        liveMode.loadSounds();
    }
}

inline SoundManager& loadedGameSounds() {
    ensureGameSounds();
    return liveMode.sounds;
}

// While it lives, the live game's sounds are recorded instead of played; take() gives their
// names in the order they were played.
class PlayedSounds {
public:
    PlayedSounds() : recorder_(loadedGameSounds()) {}

    // The names played since construction or the previous call.
    Names take() { return recorder_.take(); }

private:
    RecordingSoundOutput recorder_;
};

// A piece of mail of the given kind at rest, centred on (x, y), appended to the live game.
// With a still step (dt 0) a piece placed at whole or half units stays exactly where it is.
inline Box& addPiece(int kind, float x, float y) {
    auto box =
        std::make_unique<Box>(physics_test::kSpawn, physics_test::kMailSize, &liveMode.ramps);
    box->kind = kind;
    physics_test::placeBox(*box, Point3{x, y, 0.0f});
    liveMode.boxes.push_back(std::move(box));
    return *liveMode.boxes.back();
}

// A piece shrunk to one point with no shape to keep, so its centre can sit anywhere, even on
// the edge of the field, and stays exactly there during a still step. Only one such piece may
// be in play at a time: points of no area count as inside each other.
inline Box& addPointPiece(int kind, float x, float y) {
    Box& box = addPiece(kind, x, y);
    box.constraints.clear();
    const Point3 centre{x, y, 0.0f};
    const Point3 points[4] = {centre, centre, centre, centre};
    physics_test::placeCorners(box, points);
    return box;
}

// One pass of the game loop as the idle callback makes it, at a chosen time and step, with the
// counters' text as the drawing that follows shows it.
inline void frame(int seconds, float dt = 0.0f) {
    FrameClock::seconds = seconds;
    FrameClock::delta = dt;
    liveMode.onIdle();
    if (currentState == &liveMode) {
        liveMode.showCounters();
    }
}

inline Names linesOf(const TextSprite* text) {
    return text != nullptr ? text->lines : Names{"<no text>"};
}

// A picture that is to fill the screen: its quad reaches every edge of the logical view, and
// it has the quad to draw.
inline void expectCoversTheView(const Sprite& picture) {
    EXPECT_LE(picture.position.x - picture.scale.x / 2.0f, -400.0f);
    EXPECT_GE(picture.position.x + picture.scale.x / 2.0f, 400.0f);
    EXPECT_LE(picture.position.y - picture.scale.y / 2.0f, -300.0f);
    EXPECT_GE(picture.position.y + picture.scale.y / 2.0f, 300.0f);
    EXPECT_EQ(picture.angle, 0.0f);
    EXPECT_NE(picture.displayList, 0) << "a picture without its quad draws nothing";
    EXPECT_EQ(picture.displayList, unitQuadList);
}

// Text that is to be read: every line stands whole inside the logical view, left edge at its
// position, first line hanging below it.
inline void expectWholeInTheView(const TextSprite& text) {
    const float bottom =
        text.position.y - static_cast<float>(text.lines.size()) * text.lineSpacing * text.scale.y;
    EXPECT_GE(text.position.x, -400.0f);
    EXPECT_LE(text.position.x + text.width(), 400.0f);
    EXPECT_LE(text.position.y, 300.0f);
    EXPECT_GT(bottom, -300.0f);
}

// A live game entered at kEnterSeconds through changeState, as the title screen starts it.
class LiveModeTest : public ::testing::Test {
protected:
    static constexpr int kEnterSeconds = 100;

    void SetUp() override {
        ensureGLContext();
        ensureGameSounds();
        // No best yet, and nothing written anywhere unless a test opens the records itself.
        records = SaveStore();
        scores = ScoreStore();
        liveMode.modeForRun.reset();
        currentState = nullptr;
        FrameClock::delta = 0.0f;
        FrameClock::seconds = kEnterSeconds;
        changeState(&liveMode);
    }

    // The fonts are freed while the GL context still exists, not at process exit.
    void TearDown() override {
        if (currentState != nullptr) {
            currentState->leave(nullptr);
        }
        currentState = nullptr;
    }
};

}  // namespace live_mode_test
