// The order of the phases of a physics frame is part of its result: contacts are made from
// the moved corners, the shape is restored before the contacts push, and so on. Each phase is
// run here by hand, in the frame's order and in orders it must not have, on one small scene
// whose outcome depends on all of them.
#include "physics/physics_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "physics/ramp_grid.h"
#include "physics_test_support.h"
#include "support/gl_test_context.h"
#include "support/value_printers.h"

namespace {

using physics_test::placeBox;
using physics_test::spawnBox;

constexpr float kStep = 0.02f;
constexpr int kFrames = 40;

using Phases = std::function<void(BoxList&, float)>;

// A piece of mail in mid-air with a corner of another poking into it from above and one from
// below, so its contacts come from two pairs; and a piece falling onto a ramp that is on.
struct Scene {
    Scene() {
        ramps = buildRampGrid();
        ramps[20]->setActive(true);  // rising, from (-1, -38) to (76, 39)
        add(Point3{-120.0f, 150.0f, 0.0f}, 0.0f);
        add(Point3{-100.0f, 165.0f, 0.0f}, 25.0f);
        add(Point3{40.0f, 20.0f, 0.0f}, 10.0f);
        add(Point3{-135.0f, 130.0f, 0.0f}, 20.0f);
    }

    void add(const Point3& centre, float degrees) {
        boxes.push_back(spawnBox(1, &ramps));
        placeBox(*boxes.back(), centre, degrees);
    }

    // Every corner of every box after each frame, as one long list.
    std::vector<Point3> run(const Phases& frame) {
        std::vector<Point3> trace;
        for (int f = 0; f < kFrames; ++f) {
            frame(boxes, kStep);
            for (const auto& box : boxes) {
                for (const BodyPoint& corner : box->corners) {
                    trace.push_back(corner.position);
                }
            }
        }
        return trace;
    }

    RampList ramps;
    BoxList boxes;
};

void beginAll(BoxList& boxes, float dt) {
    for (const auto& box : boxes) {
        box->beginStep(dt);
    }
}
void collideAll(BoxList& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            boxes[i]->collide(*boxes[j]);
        }
    }
}
void constraintsAll(BoxList& boxes) {
    for (const auto& box : boxes) {
        box->solveConstraints();
    }
}
void contactsAll(BoxList& boxes) {
    for (const auto& box : boxes) {
        box->solveContacts();
    }
}
void endAll(BoxList& boxes, float dt) {
    for (const auto& box : boxes) {
        box->endStep(dt);
    }
}

// The frame as it must run: every beginStep; collide for every pair i < j; three passes of
// every solveConstraints then every solveContacts; every endStep.
void byTheBook(BoxList& boxes, float dt) {
    beginAll(boxes, dt);
    collideAll(boxes);
    for (int pass = 0; pass < 3; ++pass) {
        constraintsAll(boxes);
        contactsAll(boxes);
    }
    endAll(boxes, dt);
}

struct WrongOrder {
    const char* name;
    Phases frame;
};

void PrintTo(const WrongOrder& order, std::ostream* out) {
    *out << order.name;
}

const WrongOrder kWrongOrders[] = {
    {"CollideBeforeBegin",
     [](BoxList& boxes, float dt) {
         collideAll(boxes);
         beginAll(boxes, dt);
         for (int pass = 0; pass < 3; ++pass) {
             constraintsAll(boxes);
             contactsAll(boxes);
         }
         endAll(boxes, dt);
     }},
    {"ContactsBeforeConstraints",
     [](BoxList& boxes, float dt) {
         beginAll(boxes, dt);
         collideAll(boxes);
         for (int pass = 0; pass < 3; ++pass) {
             contactsAll(boxes);
             constraintsAll(boxes);
         }
         endAll(boxes, dt);
     }},
    {"EachBodyAllItsPassesAtOnce",
     [](BoxList& boxes, float dt) {
         beginAll(boxes, dt);
         collideAll(boxes);
         for (const auto& box : boxes) {
             for (int pass = 0; pass < 3; ++pass) {
                 box->solveConstraints();
                 box->solveContacts();
             }
         }
         endAll(boxes, dt);
     }},
    {"ConstraintPassesThenContactPasses",
     [](BoxList& boxes, float dt) {
         beginAll(boxes, dt);
         collideAll(boxes);
         for (int pass = 0; pass < 3; ++pass) {
             constraintsAll(boxes);
         }
         for (int pass = 0; pass < 3; ++pass) {
             contactsAll(boxes);
         }
         endAll(boxes, dt);
     }},
    {"TwoPasses",
     [](BoxList& boxes, float dt) {
         beginAll(boxes, dt);
         collideAll(boxes);
         for (int pass = 0; pass < 2; ++pass) {
             constraintsAll(boxes);
             contactsAll(boxes);
         }
         endAll(boxes, dt);
     }},
    {"FourPasses",
     [](BoxList& boxes, float dt) {
         beginAll(boxes, dt);
         collideAll(boxes);
         for (int pass = 0; pass < 4; ++pass) {
             constraintsAll(boxes);
             contactsAll(boxes);
         }
         endAll(boxes, dt);
     }},
    {"EachBodyBeginsAndCollidesInTurn",
     [](BoxList& boxes, float dt) {
         for (std::size_t i = 0; i < boxes.size(); ++i) {
             boxes[i]->beginStep(dt);
             for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                 boxes[i]->collide(*boxes[j]);
             }
         }
         for (int pass = 0; pass < 3; ++pass) {
             constraintsAll(boxes);
             contactsAll(boxes);
         }
         endAll(boxes, dt);
     }},
    {"PairsLastToFirst",
     [](BoxList& boxes, float dt) {
         beginAll(boxes, dt);
         for (std::size_t i = boxes.size(); i-- > 0;) {
             for (std::size_t j = boxes.size(); --j > i;) {
                 boxes[i]->collide(*boxes[j]);
             }
         }
         for (int pass = 0; pass < 3; ++pass) {
             constraintsAll(boxes);
             contactsAll(boxes);
         }
         endAll(boxes, dt);
     }},
    {"BodiesSolvedLastToFirst",
     [](BoxList& boxes, float dt) {
         beginAll(boxes, dt);
         collideAll(boxes);
         for (int pass = 0; pass < 3; ++pass) {
             for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
                 (*box)->solveConstraints();
             }
             for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
                 (*box)->solveContacts();
             }
         }
         endAll(boxes, dt);
     }},
};

class PhysicsFrameTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGLContext(); }
};

TEST_F(PhysicsFrameTest, RunsItsPhasesInTheirOrderBitForBit) {
    Scene framed;
    Scene byHand;
    EXPECT_EQ(framed.run(stepPhysics), byHand.run(byTheBook));
}

class PhysicsFrameWrongOrderTest : public PhysicsFrameTest,
                                   public ::testing::WithParamInterface<WrongOrder> {};

// Keeps the scene honest: were it blind to an order, the test above could not catch it.
TEST_P(PhysicsFrameWrongOrderTest, GivesAnotherResultOnTheScene) {
    Scene framed;
    Scene wrong;
    EXPECT_NE(framed.run(stepPhysics), wrong.run(GetParam().frame));
}

INSTANTIATE_TEST_SUITE_P(Orders, PhysicsFrameWrongOrderTest, ::testing::ValuesIn(kWrongOrders),
                         [](const ::testing::TestParamInfo<WrongOrder>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
