#include "tools/balance/scripted_player.h"

#include <algorithm>
#include <cmath>

#include "physics/ramp_grid.h"
#include "tools/balance/grid_cells.h"

namespace {

// A piece counts as in line with its bin this close to the bin's middle (bins are 200 wide).
constexpr float kCloseEnough = 60.0f;
// A ramp is worth taking only when it brings the piece at least this much nearer.
constexpr float kWorthwhile = 25.0f;
// Sliding off a ramp carries a piece a little past its low end.
constexpr float kCarry = 20.0f;
// A piece this near a cell's edge may catch the ramp of the next cell too.
constexpr float kOverhang = 20.0f;
// How far above a row a piece is checked against its route's columns in that row.
constexpr float kOnRouteAbove = 30.0f;
// Between two looks a piece never rises this far: one that did is a new piece.
constexpr float kNewPieceRise = 100.0f;
// A piece whose centre is this far below a row's lowest point has passed that row.
constexpr float kPassed = 20.0f;

// Where a piece leaves a ramp: its lower end.
float lowEndOf(const Line& ramp) {
    return ramp.start.y < ramp.end.y ? ramp.start.x : ramp.end.x;
}

// The wanted state of each ramp, claimed by the lowest piece first.
class RampWishes {
public:
    explicit RampWishes(std::size_t count) : wishes_(count, Wish::none) {}

    void want(std::size_t ramp, bool on) {
        if (ramp < wishes_.size() && wishes_[ramp] == Wish::none) {
            wishes_[ramp] = on ? Wish::on : Wish::off;
            order_.push_back(ramp);
        }
    }
    // The ramps claimed, in the order they were: the most urgent first.
    const std::vector<std::size_t>& claimedInOrder() const { return order_; }
    bool wantsOn(std::size_t ramp) const { return wishes_[ramp] == Wish::on; }

private:
    enum class Wish { none, off, on };
    std::vector<Wish> wishes_;
    std::vector<std::size_t> order_;
};

float averageVelocityX(const Box& box) {
    float sum = 0.0f;
    for (const BodyPoint& corner : box.corners) {
        sum += corner.velocity.x;
    }
    return sum / 4.0f;
}

// A piece off its route, steered down the rows it has still to pass: in each row the ramp
// under it is wanted on when sliding along it brings the piece nearer its bin, and off otherwise;
// the ramp that would meet a wanted one in a dip is wanted off.
void steerTowards(const Box& box, float target, const RampList& ramps, RampWishes& wishes) {
    // Where the piece will be in a moment, at its present drift.
    float x = box.position.x + averageVelocityX(box) * 0.15f;
    for (int row = 0; row < kRampGridRows; ++row) {
        if (box.position.y < rowBottom(row) - kPassed) {
            continue;
        }
        const int column = columnAt(x);
        if (column < 0) {
            continue;
        }
        const Line& ramp = *ramps[rampIndex(row, column)];
        const float lowEnd = lowEndOf(ramp);
        const float distance = std::fabs(x - target);
        const bool helps =
            distance > kCloseEnough && std::fabs(lowEnd - target) + kWorthwhile < distance;
        wishes.want(rampIndex(row, column), helps);
        if (helps) {
            const int dipPartner = lowEnd > x ? column + 1 : column - 1;
            if (dipPartner >= 0 && dipPartner < kRampGridColumns) {
                wishes.want(rampIndex(row, dipPartner), false);
            }
            x = lowEnd + (lowEnd > x ? kCarry : -kCarry);
            continue;
        }
        // Near a cell's edge the piece may catch the next ramp as well: keep that one off.
        const float left = cellLeft(column);
        if (x - left < kOverhang && column > 0) {
            wishes.want(rampIndex(row, column - 1), false);
        }
        if (left + kRampSpan - x < kOverhang && column + 1 < kRampGridColumns) {
            wishes.want(rampIndex(row, column + 1), false);
        }
    }
}

bool passed(const Box& box, int row) {
    return box.position.y < rowBottom(row) - kPassed;
}

// A piece on its route gets the route's ramps on, and the others it passes over off, in the
// rows it has still to pass. False, and nothing wished, when the piece has left its route.
bool followRoute(const Box& box, const Route& route, RampWishes& wishes) {
    for (int row = 0; row < kRampGridRows; ++row) {
        if (passed(box, row)) {
            continue;
        }
        if (box.position.y < rowBottom(row) + kRampSpan + kOnRouteAbove) {
            const int column = columnAt(box.position.x);
            if (column >= 0 &&
                (column < route.firstColumn[row] || column > route.lastColumn[row])) {
                return false;
            }
        }
        break;
    }
    for (int row = 0; row < kRampGridRows; ++row) {
        if (passed(box, row)) {
            continue;
        }
        for (int column = route.firstColumn[row]; column <= route.lastColumn[row]; ++column) {
            const std::size_t index = rampIndex(row, column);
            const bool on =
                std::find(route.rampsOn.begin(), route.rampsOn.end(), index) != route.rampsOn.end();
            wishes.want(index, on);
        }
    }
    return true;
}

}  // namespace

PlayerStyle strongPlayer() {
    return {"strong", 0.3f, 0.05f, 4.0f, 0.0f, 0.0f};
}

PlayerStyle averagePlayer() {
    return {"average", 0.5f, 0.1f, 2.5f, 0.1f, 0.05f};
}

PlayerStyle idlePlayer() {
    return {"idle", 0.0f, 1.0e9f, 0.0f, 0.0f, 0.0f};
}

ScriptedPlayer::ScriptedPlayer(const PlayerStyle& style, const RouteBook& book, unsigned seed)
    : style_(style), book_(book), chance_(seed == 0 ? 1u : seed) {}

void ScriptedPlayer::play(LiveRules& rules, double time) {
    if (style_.switchesPerSecond <= 0.0f) {
        return;
    }
    if (time >= nextLook_) {
        look(rules, time);
        nextLook_ = time + static_cast<double>(style_.lookEverySeconds);
    }
    clickWhenDue(rules, time);
}

const ScriptedPlayer::SeenPiece& ScriptedPlayer::seen(const Box& box) {
    auto known = seen_.find(&box);
    // A piece freed and a new one made at its address between two looks: the new one is of
    // another kind, or far higher up.
    if (known != seen_.end() &&
        (known->second.kind != box.kind || box.position.y > known->second.y + kNewPieceRise)) {
        seen_.erase(known);
        known = seen_.end();
    }
    if (known == seen_.end()) {
        int target = box.kind;
        if (std::uniform_real_distribution<float>(0.0f, 1.0f)(chance_) < style_.misreadChance) {
            target = (box.kind + 1 + static_cast<int>(chance_() % 2)) % 3;
        }
        const int column =
            std::clamp(static_cast<int>(std::lround((box.position.x + 200.0f) / 200.0f)), 0, 2);
        known = seen_.emplace(&box, SeenPiece{box.kind, box.position.y, column, target}).first;
    }
    known->second.y = box.position.y;
    return known->second;
}

void ScriptedPlayer::look(LiveRules& rules, double time) {
    // The pieces lowest on the field first: they are the most urgent.
    std::vector<const Box*> pieces;
    for (const auto& box : rules.boxes) {
        pieces.push_back(box.get());
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Box* a, const Box* b) { return a->position.y < b->position.y; });
    // Pieces gone are forgotten, so a new one at the same address is read afresh.
    for (auto it = seen_.begin(); it != seen_.end();) {
        const bool stillThere = std::find(pieces.begin(), pieces.end(), it->first) != pieces.end();
        it = stillThere ? std::next(it) : seen_.erase(it);
    }

    RampWishes wishes(rules.ramps.size());
    for (const Box* piece : pieces) {
        const SeenPiece& known = seen(*piece);
        const Route* route = book_.route(known.column, known.targetKind);
        if (route == nullptr || !followRoute(*piece, *route, wishes)) {
            steerTowards(*piece, binMiddle(known.targetKind), rules.ramps, wishes);
        }
    }
    for (const std::size_t ramp : wishes.claimedInOrder()) {
        // A change of plan before the click replaces the click planned.
        const auto earlier = std::find_if(planned_.begin(), planned_.end(),
                                          [ramp](const Click& c) { return c.ramp == ramp; });
        const double due = time + static_cast<double>(style_.reactionSeconds);
        if (earlier != planned_.end()) {
            if (earlier->on == wishes.wantsOn(ramp)) {
                continue;
            }
            planned_.erase(earlier);
        }
        if (rules.ramps[ramp]->active != wishes.wantsOn(ramp)) {
            planned_.push_back({due, ramp, wishes.wantsOn(ramp)});
        }
    }
}

void ScriptedPlayer::clickWhenDue(LiveRules& rules, double time) {
    const double spacing = 1.0 / static_cast<double>(style_.switchesPerSecond);
    while (!planned_.empty() && planned_.front().due <= time) {
        const Click click = planned_.front();
        if (rules.ramps[click.ramp]->active == click.on) {
            planned_.pop_front();
            continue;
        }
        if (time - lastClickTime_ < spacing) {
            return;
        }
        planned_.pop_front();
        std::size_t ramp = click.ramp;
        if (std::uniform_real_distribution<float>(0.0f, 1.0f)(chance_) < style_.misclickChance) {
            const int column = static_cast<int>(ramp) % kRampGridColumns;
            const int beside = column == 0                      ? 1
                               : column == kRampGridColumns - 1 ? column - 1
                               : (chance_() % 2 == 0)           ? column - 1
                                                                : column + 1;
            ramp = ramp - static_cast<std::size_t>(column) + static_cast<std::size_t>(beside);
        }
        rules.switchRamp(ramp);
        lastClickTime_ = time;
        ++clicks_;
    }
}
