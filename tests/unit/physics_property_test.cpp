#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "physics/physics_frame.h"
#include "physics/ramp_grid.h"
#include "physics_test_support.h"
#include "support/gl_test_context.h"

namespace {

using physics_test::isFinite;
using physics_test::placeBox;

constexpr int kScenes = 20;
constexpr int kFramesPerScene = 3000;
constexpr int kMaxBoxes = 40;

// Called after every frame of a scene; false ends the scene there.
using AfterFrame = std::function<bool(int frame, const BoxList& boxes)>;

// Random ramps of the field, up to 40 boxes spread over it, spawns and removals as in play,
// ramps switched while mail rests on them, and frame times from 0 to 0.03. The same seed
// makes the same scene.
void playScene(unsigned seed, const AfterFrame& afterFrame) {
    std::mt19937 rng(seed);
    std::srand(seed);
    std::uniform_real_distribution<float> frameTime(0.0f, 0.03f);
    std::uniform_real_distribution<float> fieldX(-290.0f, 290.0f);
    std::uniform_real_distribution<float> fieldY(-300.0f, 330.0f);
    std::uniform_real_distribution<float> turn(-180.0f, 180.0f);
    std::uniform_int_distribution<int> startBoxes(1, kMaxBoxes);
    std::uniform_int_distribution<int> pick(0, 999);

    RampList ramps = buildRampGrid();
    const int share = pick(rng) % 4;  // from none to most ramps on
    for (auto& ramp : ramps) {
        ramp->setActive(pick(rng) % 4 < share);
    }

    BoxList boxes;
    const int count = startBoxes(rng);
    for (int i = 0; i < count; ++i) {
        boxes.push_back(
            std::make_unique<Box>(physics_test::kSpawn, physics_test::kMailSize, &ramps));
        placeBox(*boxes.back(), Point3{fieldX(rng), fieldY(rng), 0.0f}, turn(rng));
    }

    for (int frame = 0; frame < kFramesPerScene; ++frame) {
        const int roll = pick(rng);
        const float dt = roll < 100 ? 0.0f : (roll < 130 ? 0.03f : frameTime(rng));
        stepPhysics(boxes, dt);
        if (!afterFrame(frame, boxes)) {
            return;
        }

        // Scoring removes what fell out (every third scene keeps it, to pile up on the
        // floor); new mail keeps coming.
        for (std::size_t j = 0; j < boxes.size();) {
            if (seed % 3 != 0 && boxes[j]->position.y < -250.0f) {
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                ++j;
            }
        }
        if (frame % 25 == 0 && boxes.size() < kMaxBoxes) {
            boxes.push_back(
                std::make_unique<Box>(physics_test::kSpawn, physics_test::kMailSize, &ramps));
        }
        if (pick(rng) < 5) {
            Line& ramp = *ramps[static_cast<std::size_t>(pick(rng) % 40)];
            ramp.setActive(!ramp.active);
        }
    }
}

// The first value of the frame that is not finite, or empty. endStep's clamps hold every
// corner inside the field whatever the solver does, so only finiteness says something of
// the solver here. The message is put together only for a fault: this runs for every corner
// of every frame.
std::string firstNotFinite(const BoxList& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& box = *boxes[i];
        if (!isFinite(box.position) || !std::isfinite(box.angle)) {
            return "box " + std::to_string(i) + ": centre or angle";
        }
        for (int k = 0; k < 4; ++k) {
            const BodyPoint& corner = box.corners[k];
            if (!isFinite(corner.position) || !isFinite(corner.previous) ||
                !isFinite(corner.velocity)) {
                return "box " + std::to_string(i) + " corner " + std::to_string(k);
            }
        }
    }
    return {};
}

// Every float of every piece after every frame, folded into one number.
std::uint64_t sceneDigest(unsigned seed) {
    std::uint64_t digest = 1469598103934665603u;
    const auto mix = [&digest](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        digest = (digest ^ bits) * 1099511628211u;
    };
    playScene(seed, [&mix](int, const BoxList& boxes) {
        for (const auto& box : boxes) {
            for (const BodyPoint& corner : box->corners) {
                mix(corner.position.x);
                mix(corner.position.y);
                mix(corner.velocity.x);
                mix(corner.velocity.y);
            }
        }
        return true;
    });
    return digest;
}

class PhysicsPropertyTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ensureGLContext(); }
};

TEST_P(PhysicsPropertyTest, EveryValueStaysFinite) {
    const unsigned seed = static_cast<unsigned>(GetParam());
    std::string fault;
    int faultFrame = 0;
    playScene(seed, [&](int frame, const BoxList& boxes) {
        fault = firstNotFinite(boxes);
        faultFrame = frame;
        return fault.empty();
    });
    EXPECT_TRUE(fault.empty()) << "scene " << seed << " frame " << faultFrame << ": " << fault
                               << " not finite";
}

INSTANTIATE_TEST_SUITE_P(Scenes, PhysicsPropertyTest, ::testing::Range(1, kScenes + 1));

// Replays depend on it: a scene played again gives the same bits, in a crowd, with ramps
// switched, at frame times of 0 too.
TEST(PhysicsRepeatTest, TheSameSceneTwiceGivesTheSameBits) {
    ensureGLContext();
    for (const unsigned seed : {3u, 7u}) {
        EXPECT_EQ(sceneDigest(seed), sceneDigest(seed)) << "scene " << seed;
    }
    EXPECT_NE(sceneDigest(3), sceneDigest(7));
}

}  // namespace
