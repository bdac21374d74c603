#include <algorithm>

#include "modes/counter_plates.h"
#include "modes/live_mode.h"
#include "modes/records.h"
#include "render/overlay.h"

// Depth testing is off, so this order is the layering: mail over the ramps, the bins' fronts
// over the mail, the counters over everything.
void LiveMode::onDisplay() {
    showCounters();
    if (mailHidesBehind() && canOverlay(foreground)) {
        // The foreground lies over the mail: under opaque mail it is all that shows through.
        backdropSprites.clear();
        backdropSprites.push_back(&background);
        if (placeRampGlow()) {
            backdropSprites.push_back(&rampGlow);
        }
        for (const auto& ramp : ramps) {
            backdropSprites.push_back(ramp.get());
        }
        backdropSprites.push_back(&foreground);
        backdrop.draw(backdropSprites);
        beginOverlay(foreground);
        for (const auto& box : boxes) {
            box->draw();
        }
        endOverlay();
    } else {
        background.draw();
        if (placeRampGlow()) {
            rampGlow.draw();
        }
        for (const auto& ramp : ramps) {
            ramp->draw();
        }
        for (const auto& box : boxes) {
            box->draw();
        }
        foreground.draw();
    }
    if (cursorShown && !paused) {
        drawCursor();
    }
    livesText->draw();
    sortedText->draw();
    bestText->draw();
    drawSigns();
    if (paused) {
        drawPauseScreen();
    }
}

bool LiveMode::mailHidesBehind() const {
    for (const auto& box : boxes) {
        if (!box->hidesBehind()) {
            return false;
        }
    }
    return true;
}

// The glow spans the ramp's picture and shows the band within the pick distance of its line.
bool LiveMode::placeRampGlow() {
    if (highlightedRamp < 0 || static_cast<size_t>(highlightedRamp) >= ramps.size()) {
        return false;
    }
    const Line& ramp = *ramps[static_cast<size_t>(highlightedRamp)];
    rampGlow.position = ramp.position;
    rampGlow.scale = ramp.scale;
    rampGlow.texture = ramp.descending ? fallingGlow : risingGlow;
    return true;
}

// A square frame round the cursor's ramp, light inside dark, so that it shows on the wall, on
// a lit ramp and on mail alike; the mouse's glow is a soft band along the ramp instead.
void LiveMode::drawCursor() {
    if (cursorRamp < 0 || static_cast<size_t>(cursorRamp) >= ramps.size()) {
        return;
    }
    const Line& ramp = *ramps[static_cast<size_t>(cursorRamp)];
    const float left = std::min(ramp.start.x, ramp.end.x);
    const float right = std::max(ramp.start.x, ramp.end.x);
    const float bottom = std::min(ramp.start.y, ramp.end.y);
    const float top = std::max(ramp.start.y, ramp.end.y);
    const auto frame = [this](float x0, float y0, float x1, float y1, float thickness,
                              const Color4& color) {
        cursorEdge.color = color;
        const auto side = [this](float cx, float cy, float w, float h) {
            cursorEdge.position = {cx, cy, 0.0f};
            cursorEdge.scale = {w, h, 1.0f};
            cursorEdge.draw();
        };
        const float w = x1 - x0;
        const float h = y1 - y0;
        side((x0 + x1) / 2.0f, y1 - thickness / 2.0f, w, thickness);
        side((x0 + x1) / 2.0f, y0 + thickness / 2.0f, w, thickness);
        side(x0 + thickness / 2.0f, (y0 + y1) / 2.0f, thickness, h);
        side(x1 - thickness / 2.0f, (y0 + y1) / 2.0f, thickness, h);
    };
    frame(left - 2.0f, bottom - 2.0f, right + 2.0f, top + 2.0f, 6.0f, {0.05f, 0.05f, 0.1f, 0.9f});
    frame(left, bottom, right, top, 3.0f, {1.0f, 1.0f, 1.0f, 1.0f});
}

void LiveMode::drawSigns() {
    if (speedText) {
        speedPlate.draw();
        speedText->draw();
    }
    if (modeText) {
        modePlate.draw();
        modeText->draw();
    }
}

void LiveMode::drawPauseScreen() {
    pauseShade.draw();
    pausedText->draw();
    resumeText->draw();
}

// The rules only count; the text follows the counts here, when it is about to be seen. The
// middle plate shows the top of this game's table, or this game once it goes past that.
void LiveMode::showCounters() {
    const ShownCounts now{sortedCount, lives,
                          std::max(scores.tables().top(tableOfThisGame()), sortedCount)};
    if (!shown_ || shown_->sorted != now.sorted) {
        sortedText->formatText("%d sorted", now.sorted);
        fitToPlate(*sortedText, counter_plates::kSortedCentre);
    }
    if (!shown_ || shown_->lives != now.lives) {
        livesText->formatText("Lives: %d", now.lives);
        fitToPlate(*livesText, counter_plates::kLivesCentre);
    }
    if (!shown_ || shown_->best != now.best) {
        bestText->formatText("Best: %d", now.best);
        fitToPlate(*bestText, counter_plates::kBestCentre);
    }
    shown_ = now;
}
