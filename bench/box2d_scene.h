#pragma once

#include <memory>

class b2World;

// The benchmark's scene in Box2D 2.4: the 40 ramps as static two-sided edges and the boxes as
// dynamic 50 by 25 polygons, at 50 units per metre, gravity 9.8 m/s², continuous collision off.
namespace bench {

class Box2DScene {
public:
    explicit Box2DScene(int count);
    ~Box2DScene();
    Box2DScene(const Box2DScene&) = delete;
    Box2DScene& operator=(const Box2DScene&) = delete;

    // One frame of 1/60 s with 8 velocity and 3 position iterations.
    void step();

private:
    std::unique_ptr<b2World> world_;
};

}  // namespace bench
