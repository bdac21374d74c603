/*
 * Turns a game's pieces and ramps into ramp switches at intervals. Each step adds to two timers,
 * and nothing happens until a full reaction time has built up. Then a look either steers, working
 * out afresh which ramps should be on, or, once the play time is over, switches ramps off. Only
 * the timers carry over between looks.
 */
#include "modes/demo_player.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "modes/live_rules.h"
#include "physics/ramp_grid.h"

namespace {
// Closer to its bin's middle than this, a piece is let fall straight.
constexpr float kNearEnough = 45.0f;
constexpr int kMostSwitchesPerLook = 2;

// Kinds 0, 1 and 2 give -200, 0 and 200.
float binCentre(int kind) {
    return 200.0f * static_cast<float>(kind) - 200.0f;
}

// Height of a ramp's line at x.
float lineHeightAt(const Line& ramp, float x) {
    const float run = ramp.end.x - ramp.start.x;
    return ramp.start.y + (ramp.end.y - ramp.start.y) * (x - ramp.start.x) / run;
}
}  // namespace

void DemoPlayer::act(LiveRules& rules, float dt) {
    played_ += dt;
    sinceLook_ += dt;
    if (sinceLook_ < reactionSeconds_) {
        return;
    }
    sinceLook_ = 0.0f;
    if (played_ < playSeconds_) {
        steer(rules);
    } else {
        clearRamps(rules);
    }
}

void DemoPlayer::steer(LiveRules& rules) const {
    std::vector<const Box*> pieces;
    for (const auto& box : rules.boxes) {
        pieces.push_back(box.get());
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Box* a, const Box* b) { return a->position.y < b->position.y; });
    std::map<std::size_t, bool> wanted;  // the lowest piece's wish for a ramp counts
    for (const Box* piece : pieces) {
        const float x = piece->position.x;
        const int column = static_cast<int>(std::floor((x - kRampGridLeft) / kRampGridPitch));
        if (column < 0 || column >= kRampGridColumns) {
            continue;
        }
        for (int row = 0; row < kRampGridRows; ++row) {
            const std::size_t index =
                static_cast<std::size_t>(row) * kRampGridColumns + static_cast<std::size_t>(column);
            const Line& ramp = *rules.ramps[index];
            if (!(lineHeightAt(ramp, x) < piece->position.y)) {
                continue;
            }
            const float toBin = binCentre(piece->kind) - x;
            // With x at -100 and kind 2, toBin is 300, so a descending ramp is wanted on and any
            // other off.
            const bool carries =
                std::fabs(toBin) > kNearEnough && (toBin > 0.0f) == ramp.descending;
            // emplace leaves an existing entry alone, so the sort above must put the lowest piece
            // first.
            wanted.emplace(index, carries);
            break;
        }
    }
    int switches = 0;
    // Goes by ramp index, not by piece; switches beyond the limit wait for a later look, which
    // decides again.
    for (const auto& [index, on] : wanted) {
        if (rules.ramps[index]->active != on && switches < kMostSwitchesPerLook) {
            rules.switchRamp(index);
            ++switches;
        }
    }
}

// Switches off at most one ramp per call.
void DemoPlayer::clearRamps(LiveRules& rules) {
    for (std::size_t index = 0; index < rules.ramps.size(); ++index) {
        if (rules.ramps[index]->active) {
            rules.switchRamp(index);
            return;
        }
    }
}
