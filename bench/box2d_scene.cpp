/*
 * Fills a Box2D world with the shared ramps and box centres, scaled to metres, then advances it
 * one frame per step. All ramp edges hang on a single static body.
 */
#include "box2d_scene.h"

#include <box2d/box2d.h>

#include "bench_scene.h"

namespace bench {
namespace {
constexpr float kUnitsPerMetre = 50.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 metres(const Point3& p) {
    return {p.x / kUnitsPerMetre, p.y / kUnitsPerMetre};
}
}  // namespace

Box2DScene::Box2DScene(int count) : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.8f))) {
    world_->SetContinuousPhysics(false);

    b2BodyDef groundDef;
    b2Body* ground = world_->CreateBody(&groundDef);
    for (const auto& ramp : allRampsOn()) {
        b2EdgeShape edge;
        edge.SetTwoSided(metres(ramp->start), metres(ramp->end));
        // CreateFixture copies the shape, so the local edge may go out of scope.
        ground->CreateFixture(&edge, 0.0f);
    }

    b2PolygonShape shape;
    // SetAsBox takes half sizes: 50 by 25 units become 0.5 and 0.25 metres.
    shape.SetAsBox(kMailSize.x * 0.5f / kUnitsPerMetre, kMailSize.y * 0.5f / kUnitsPerMetre);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1.0f;
    fixture.friction = 0.3f;
    for (const Point3& centre : scatterCentres(count)) {
        b2BodyDef body;
        body.type = b2_dynamicBody;
        body.position = metres(centre);
        world_->CreateBody(&body)->CreateFixture(&fixture);
    }
}

// Defined here because unique_ptr needs the complete b2World to delete it.
Box2DScene::~Box2DScene() = default;

void Box2DScene::step() {
    world_->Step(kFrameTime, kVelocityIterations, kPositionIterations);
}

}  // namespace bench
