#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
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

// Which of these holds after every frame; a message naming the first fault, or empty. The
// message is put together only for a fault: this runs for every corner of every frame.
std::string checkBodies(const BoxList& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& box = *boxes[i];
        const auto where = [i] { return "box " + std::to_string(i); };
        if (!isFinite(box.position) || !std::isfinite(box.angle)) {
            return where() + ": centre or angle not finite";
        }
        if (!box.contacts.empty()) {
            return where() + ": contacts outlived the frame";
        }
        for (int k = 0; k < 4; ++k) {
            const BodyPoint& corner = box.corners[k];
            const auto which = [&] { return where() + " corner " + std::to_string(k); };
            if (!isFinite(corner.position) || !isFinite(corner.previous) ||
                !isFinite(corner.velocity)) {
                return which() + ": not finite";
            }
            if (std::fabs(corner.position.x) > 300.0f || std::fabs(corner.position.y) > 350.0f) {
                return which() + ": outside the field at (" + std::to_string(corner.position.x) +
                       ", " + std::to_string(corner.position.y) + ")";
            }
        }
    }
    return {};
}

class PhysicsPropertyTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ensureGLContext(); }
};

// Random ramps of the field, up to 40 boxes spread over it, spawns and removals as in play,
// ramps switched while mail rests on them, and frame times from 0 to 0.03.
TEST_P(PhysicsPropertyTest, CornersStayFiniteAndInsideField) {
    const unsigned seed = static_cast<unsigned>(GetParam());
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
        const std::string fault = checkBodies(boxes);
        ASSERT_TRUE(fault.empty()) << "scene " << seed << " frame " << frame << ": " << fault;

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

INSTANTIATE_TEST_SUITE_P(Scenes, PhysicsPropertyTest, ::testing::Range(1, kScenes + 1));

}  // namespace
