// The physics runs where there is no GL context (the benchmark): boxes and ramps then carry no
// picture, and the cache keeps no failure that would outlast the context's arrival.
#include <gtest/gtest.h>

#include <string>

#include "physics/physics_frame.h"
#include "physics/ramp_grid.h"
#include "physics_test_support.h"
#include "render/gl_context.h"
#include "render/texture.h"
#include "render/texture_cache.h"
#include "support/capture_stdout.h"
#include "support/gl_test_context.h"

namespace {

TEST(PhysicsWithoutGLTest, BodiesBuiltWithoutContextLoadTheirPicturesOnceItExists) {
    if (hasCurrentGLContext()) {
        GTEST_SKIP() << "needs a process without a GL context";
    }
    CaptureStdout output;
    RampList ramps = buildRampGrid();
    ramps[1]->setActive(true);
    BoxList boxes;
    boxes.push_back(physics_test::spawnBox(0, &ramps));
    for (int frame = 0; frame < 60; ++frame) {
        stepPhysics(boxes, 1.0f / 60.0f);
    }
    EXPECT_EQ(boxes[0]->texture, nullptr);
    EXPECT_EQ(ramps[0]->texture, nullptr);
    EXPECT_EQ(ramps[1]->texture, nullptr);
    EXPECT_LT(boxes[0]->position.y, 300.0f) << "the physics ran";
    EXPECT_TRUE(TextureCache::table().empty());
    EXPECT_EQ(output.take(), "");

    ensureGLContext();
    ramps[1]->setActive(false);
    ASSERT_NE(ramps[1]->texture, nullptr);
    EXPECT_GT(ramps[1]->texture->id, 0);
    const auto later = physics_test::spawnBox(0, &ramps);
    ASSERT_NE(later->texture, nullptr);
    EXPECT_GT(later->texture->id, 0);
    EXPECT_EQ(countLinesStartingWith(output.take(), "Loaded texture "), 2);
}

}  // namespace
