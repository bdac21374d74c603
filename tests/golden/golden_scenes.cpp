/*
 * Builds a bit-exact record of the physics by playing seeded scenes and copying the state of the
 * boxes after each step. A SceneRun draws ramp states, placements, frame times and switches from
 * one Draws generator, while std::srand seeds the rand() the boxes use, so adding, dropping or
 * reordering a draw changes what comes after it. A frame is recorded and counted before afterFrame
 * removes, spawns or switches anything, so those changes first show in the next record. One
 * Coverage is filled across the whole set of scenes.
 */
#include "golden/golden_scenes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>

#include "physics/physics_frame.h"
#include "physics/ramp_grid.h"

namespace golden {
namespace {

const Point3 kSpawn{0.0f, 300.0f, 0.0f};
const Point3 kMailSize{50.0f, 25.0f, 0.0f};
// count tests dt for equality with this constant, which works because frameTime returns the very
// same value.
constexpr float kLongestFrame = 0.03f;
constexpr float kBottomLine = -250.0f;

struct SceneRecipe {
    const char* name;
    std::uint32_t seed;
    int frames;
    int rampQuarters;    // each ramp starts switched on with this many chances in four
    int spawnEvery;      // frames between spawns at the top, as in play
    int scattered;       // boxes placed over the field, turned, before the first step
    bool removeFallen;   // scoring takes away what falls below the bottom line
    int switchPerMille;  // chance per frame that one ramp is switched
};

// Several hundred frames each: free falls, play as it comes, ramps switched under resting
// mail, piles on ramps and on the floor, and a crowd of overlapping boxes.
const SceneRecipe kScenes[] = {
    {"falling onto the floor", 11, 400, 0, 12, 0, false, 0},
    {"every ramp on, as in play", 22, 500, 4, 40, 0, true, 0},
    {"ramps switched while in use", 33, 500, 2, 25, 0, true, 20},
    {"pile on ramps", 44, 400, 3, 30, 30, false, 10},
    {"pile on the floor", 66, 600, 1, 15, 0, false, 10},
    {"crowd", 55, 250, 2, 0, 100, false, 5},
};

// Plain draws from mt19937, whose sequence the standard fixes (the distributions it leaves
// to each library).
class Draws {
public:
    explicit Draws(std::uint32_t seed) : rng_(seed) {}
    int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    float between(float low, float high) {
        // The top 24 bits fit a float exactly and the factor is 2^-24, so unit is at least 0 and
        // below 1 without rounding: a draw of 0x80000000 becomes 8388608 / 16777216 = 0.5.
        const float unit = static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
        return low + (high - low) * unit;
    }

private:
    std::mt19937 rng_;
};

std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Of a thousand rolls 80 give a frame of no time, 80 the longest, 290 a sixtieth of a second and
// 550 a length in between. Only the last case takes a second draw.
float frameTime(Draws& draws) {
    const int roll = draws.below(1000);
    if (roll < 80) {
        return 0.0f;
    }
    if (roll < 160) {
        return kLongestFrame;
    }
    if (roll < 450) {
        return 1.0f / 60.0f;
    }
    return draws.between(0.0f, kLongestFrame);
}

// Puts a box's corners, at rest, around centre, turned by degrees.
void place(Box& box, const Point3& centre, float degrees) {
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // Half of kMailSize to either side of the centre, so the two have to change together. Turned
    // by 90 degrees, (25, 12.5) lands at about (-12.5, 25) from the centre.
    const double local[4][2] = {{25, 12.5}, {-25, 12.5}, {-25, -12.5}, {25, -12.5}};
    for (int k = 0; k < 4; ++k) {
        const Point3 p{static_cast<float>(centre.x + c * local[k][0] - s * local[k][1]),
                       static_cast<float>(centre.y + s * local[k][0] + c * local[k][1]), 0.0f};
        box.corners[k].position = p;
        // previous moves along with position, so the jump from the spawn point does not stay
        // behind as a difference between them.
        box.corners[k].previous = p;
        box.corners[k].velocity = Point3{};
    }
    box.position = centre;
}

std::uint64_t rampsOn(const RampList& ramps) {
    std::uint64_t mask = 0;
    for (std::size_t r = 0; r < ramps.size(); ++r) {
        if (ramps[r]->active) {
            // The one must be 64 bits wide before the shift; the mask has room for ramps 0 to 63.
            mask |= std::uint64_t{1} << r;
        }
    }
    return mask;
}

// Looks only at the corners of a, so anyOverlap asks both ways round. Two boxes crossed like a
// plus sign have no corner inside each other and do not count.
bool cornerInside(const Box& a, const Box& b) {
    return std::any_of(std::begin(a.corners), std::end(a.corners),
                       [&b](const BodyPoint& corner) { return b.containsPoint(corner.position); });
}

bool anyOverlap(const BoxList& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            if (cornerInside(*boxes[i], *boxes[j]) || cornerInside(*boxes[j], *boxes[i])) {
                return true;
            }
        }
    }
    return false;
}

BoxState stateOf(const Box& box, std::uint32_t id) {
    BoxState state;
    state.id = id;
    // kind starts at bit 2 and has six bits left: kind 3 with both flags set gives 1 + 2 + 12 =
    // 15.
    state.flags = static_cast<std::uint8_t>((box.touchingRamp ? 1 : 0) | (box.rampHit ? 2 : 0) |
                                            (box.kind << 2));
    for (int k = 0; k < 4; ++k) {
        const BodyPoint& corner = box.corners[k];
        const float values[kCornerFields] = {corner.position.x, corner.position.y,
                                             corner.position.z, corner.velocity.x,
                                             corner.velocity.y, corner.velocity.z};
        for (int f = 0; f < kCornerFields; ++f) {
            state.bits[k * kCornerFields + f] = bitsOf(values[f]);
        }
    }
    state.bits[kCentreField] = bitsOf(box.position.x);
    state.bits[kCentreField + 1] = bitsOf(box.position.y);
    state.bits[kCentreField + 2] = bitsOf(box.position.z);
    state.bits[kAngleField] = bitsOf(box.angle);
    return state;
}

class SceneRun {
public:
    SceneRun(const SceneRecipe& recipe, Coverage& coverage)
        : recipe_(recipe), coverage_(coverage), draws_(recipe.seed), ramps_(buildRampGrid()) {}

    SceneTrace run() {
        // Seeded again for each scene, so its boxes do not depend on how often earlier scenes
        // called rand().
        std::srand(recipe_.seed);
        for (auto& ramp : ramps_) {
            // below(4) gives 0 to 3, so 0 quarters leaves the ramps off and 4 puts them all on.
            ramp->setActive(draws_.below(4) < recipe_.rampQuarters);
        }
        for (int i = 0; i < recipe_.scattered; ++i) {
            Box& box = spawn();
            // Braces evaluate left to right, so x is drawn before y with any compiler; function
            // arguments would leave the order open.
            const Point3 centre{draws_.between(-280.0f, 280.0f), draws_.between(-330.0f, 330.0f),
                                0.0f};
            place(box, centre, draws_.between(-180.0f, 180.0f));
        }

        SceneTrace trace;
        trace.name = recipe_.name;
        trace.seed = recipe_.seed;
        trace.frames.push_back(record(0.0f));
        for (int frame = 1; frame <= recipe_.frames; ++frame) {
            const float dt = frameTime(draws_);
            stepPhysics(boxes_, dt);
            trace.frames.push_back(record(dt));
            count(dt);
            afterFrame(frame);
        }
        return trace;
    }

private:
    Box& spawn() {
        boxes_.push_back(std::make_unique<Box>(kSpawn, kMailSize, &ramps_));
        ids_.push_back(nextId_++);
        Box& box = *boxes_.back();
        coverage_.columnsSpawned |= 1u << static_cast<int>((box.position.x + 200.0f) / 200.0f);
        coverage_.kindsSpawned |= 1u << box.kind;
        return box;
    }

    FrameState record(float dt) const {
        FrameState state;
        state.dtBits = bitsOf(dt);
        state.rampsOn = rampsOn(ramps_);
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            state.boxes.push_back(stateOf(*boxes_[i], ids_[i]));
        }
        return state;
    }

    void count(float dt) {
        coverage_.zeroTimeFrames += dt == 0.0f ? 1 : 0;
        coverage_.longestTimeFrames += dt == kLongestFrame ? 1 : 0;
        bool touching = false;
        for (const auto& box : boxes_) {
            touching = touching || box->touchingRamp;
            coverage_.rampHits += box->rampHit ? 1 : 0;
        }
        coverage_.framesTouchingRamp += touching ? 1 : 0;
        coverage_.framesWithOverlap += anyOverlap(boxes_) ? 1 : 0;
        if (static_cast<int>(boxes_.size()) > coverage_.mostBoxes) {
            coverage_.mostBoxes = static_cast<int>(boxes_.size());
        }
    }

    // Scoring, spawning and the player's clicks, between frames as in the live game.
    void afterFrame(int frame) {
        if (recipe_.removeFallen) {
            // i stays put after a removal, because the next box slides into its place; ids_ loses
            // the same index to stay in step.
            for (std::size_t i = 0; i < boxes_.size();) {
                if (boxes_[i]->position.y < kBottomLine) {
                    boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(i));
                    ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(i));
                    ++coverage_.removals;
                } else {
                    ++i;
                }
            }
        }
        // The first test also keeps a spawnEvery of 0, as in the crowd, out of the modulo.
        if (recipe_.spawnEvery > 0 && frame % recipe_.spawnEvery == 0) {
            spawn();
        }
        // At 20 in a thousand, 500 frames bring about ten switches. The ramp is drawn only when
        // the switch happens.
        if (draws_.below(1000) < recipe_.switchPerMille) {
            Line& ramp =
                *ramps_[static_cast<std::size_t>(draws_.below(kRampGridRows * kRampGridColumns))];
            ramp.setActive(!ramp.active);
            ++coverage_.rampSwitches;
        }
    }

    const SceneRecipe& recipe_;
    Coverage& coverage_;
    Draws draws_;
    RampList ramps_;  // declared before the boxes, which point at it
    BoxList boxes_;
    // Runs parallel to boxes_: ids_[i] names boxes_[i] even after removals have shifted the
    // indices.
    std::vector<std::uint32_t> ids_;
    std::uint32_t nextId_ = 0;
};

}  // namespace

Trace runScenes(Coverage* coverage) {
    Coverage ignored;
    Trace trace;
    for (const SceneRecipe& recipe : kScenes) {
        trace.push_back(SceneRun(recipe, coverage != nullptr ? *coverage : ignored).run());
    }
    return trace;
}

}  // namespace golden
