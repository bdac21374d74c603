/*
 * Checks which contacts a Box records when a step begins near ramps or when it collides with
 * another box, with bodies put at exact places and not moving. The fixture owns the ramps, passes
 * their list to the boxes it spawns, and has one checker per kind of contact. beginStep fills
 * contacts and sets touchingRamp and rampHit, while endStep empties contacts again. A contact
 * points at corners, ramps and ramp ends, so the checkers compare addresses rather than
 * coordinates. The order in which a test adds its ramps matters, because a snap hides the edge
 * contacts of later ramps but not those of earlier ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "physics/box.h"
#include "physics/contact.h"
#include "physics/geometry.h"
#include "physics_test_support.h"
#include "support/gl_test_context.h"

namespace {

using physics_test::operator<<;

using physics_test::placeBox;
using physics_test::placeCorners;
using physics_test::spawnBox;

// The level body resting with two corners just under the top-left ramp of the field.
const Point3 kOnRamp[4] = {
    {-237.5f, 172.5f, 0}, {-287.5f, 172.5f, 0}, {-287.5f, 147.5f, 0}, {-237.5f, 147.5f, 0}};
const Point3 kOnRampCentre{-262.5f, 160.0f, 0};

class ContactTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGLContext(); }

    Line& addRamp(const Point3& start, const Point3& end, bool on = true) {
        // Each Line lives behind its own unique_ptr, so the returned reference and the pointers
        // kept in contacts stay valid when a later push_back makes the vector reallocate.
        ramps.push_back(std::make_unique<Line>(start, end));
        ramps.back()->setActive(on);
        return *ramps.back();
    }

    // The field's top-left ramp, rising to the right.
    Line& addTopLeftRamp(bool on = true) {
        return addRamp(Point3{-301, 112, 0}, Point3{-224, 189, 0}, on);
    }

    // A short ramp whose end pokes through the left side (edge 1) of the body on kOnRamp.
    Line& addPokingRamp() { return addRamp(Point3{-300, 150, 0}, Point3{-280, 160, 0}); }

    std::unique_ptr<Box> bodyOnRamp() {
        auto box = spawnBox(0, &ramps);
        placeCorners(*box, kOnRamp);
        // The snap rule looks at the centre as well as the corners, so both must describe the same
        // pose. Without this line the side-of-ramp test would use whatever position the box had
        // before.
        box->position = kOnRampCentre;
        return box;
    }

    static void expectSnap(const Contact& contact, const Line& ramp, const Point3& point) {
        EXPECT_EQ(contact.kind, Contact::Kind::SnapLine);
        EXPECT_EQ(contact.line, &ramp);
        EXPECT_EQ(contact.point, &point);
    }

    // A push names the crossed edge by its two end corners, in corner order, and takes as anchor
    // the ramp end that pokes through it. The anchor is compared by address, so it must be the
    // ramp's own start or end and not a copy.
    static void expectPush(const Contact& contact, const Point3& edgeStart, const Point3& edgeEnd,
                           const Point3& anchor) {
        EXPECT_EQ(contact.kind, Contact::Kind::PushLine);
        EXPECT_EQ(contact.point, &edgeStart);
        EXPECT_EQ(contact.edgeEnd, &edgeEnd);
        EXPECT_EQ(contact.anchor, &anchor);
    }

    // The contact is stored on the body whose edge is crossed, while corner belongs to the other
    // body.
    static void expectCollide(const Contact& contact, const Point3& edgeStart,
                              const Point3& edgeEnd, const Point3& corner) {
        EXPECT_EQ(contact.kind, Contact::Kind::BoxCollide);
        EXPECT_EQ(contact.point, &edgeStart);
        EXPECT_EQ(contact.edgeEnd, &edgeEnd);
        EXPECT_EQ(contact.corner, &corner);
    }

    RampList ramps;
};

TEST_F(ContactTest, CornersBelowRampSnapToItInCornerOrder) {
    const Line& ramp = addTopLeftRamp();
    auto box = bodyOnRamp();
    // The ramp's direction is (77, 77), so cross2 gives 77 * (dy - dx), negative below the ramp.
    // Corner 0 has dx = 63.5 and dy = 60.5, hence 77 * -3 = -231. The centre lies 9.5 above the
    // line, hence 731.5. All inputs are multiples of 0.5, so the float results are exact and can
    // be compared with EXPECT_EQ.
    EXPECT_EQ(cross2(ramp.start, ramp.end, kOnRamp[0]), -231.0f);
    EXPECT_EQ(cross2(ramp.start, ramp.end, kOnRamp[3]), -2156.0f);
    EXPECT_EQ(cross2(ramp.start, ramp.end, kOnRampCentre), 731.5f);

    box->beginStep(0.0f);  // no motion: the contacts are made on these very positions
    // Corners 1 and 2 lie above the line and give nothing. The size is asserted first so that the
    // indexing below stays in range.
    ASSERT_EQ(box->contacts.size(), 2u);
    expectSnap(box->contacts[0], ramp, box->corners[0].position);
    expectSnap(box->contacts[1], ramp, box->corners[3].position);
    EXPECT_TRUE(box->touchingRamp);
    EXPECT_TRUE(box->rampHit);
}

TEST_F(ContactTest, RampHitOnlyOnFirstStepOfContact) {
    addTopLeftRamp();
    auto box = bodyOnRamp();
    // rampHit marks the change from not touching to touching, so it holds for the first step only,
    // while touchingRamp stays true as long as contact lasts.
    const bool wantHit[] = {true, false, false};
    for (const bool hit : wantHit) {
        box->beginStep(0.0f);
        EXPECT_TRUE(box->touchingRamp);
        EXPECT_EQ(box->rampHit, hit);
        box->endStep(0.0f);
        EXPECT_TRUE(box->contacts.empty());
    }
    ramps[0]->setActive(false);
    // One step without contact is enough to rearm rampHit: the step after the ramp is switched
    // back on counts as a new hit.
    box->beginStep(0.0f);
    EXPECT_FALSE(box->touchingRamp);
    EXPECT_FALSE(box->rampHit);
    box->endStep(0.0f);
    ramps[0]->setActive(true);
    box->beginStep(0.0f);
    EXPECT_TRUE(box->rampHit);
}

TEST_F(ContactTest, SwitchedOffRampMakesNoContact) {
    addTopLeftRamp(false);
    addRamp(Point3{-301, 160, 0}, Point3{-224, 160, 0}, false);  // straight through the body
    auto box = bodyOnRamp();
    box->beginStep(0.0f);
    EXPECT_TRUE(box->contacts.empty());
    EXPECT_FALSE(box->touchingRamp);
    EXPECT_FALSE(box->rampHit);
}

TEST_F(ContactTest, BodyWhoseCentreIsBelowRampIsNotSnapped) {
    addTopLeftRamp();
    auto box = spawnBox(0, &ramps);
    Point3 lowered[4];
    for (int k = 0; k < 4; ++k) {
        lowered[k] = Point3{kOnRamp[k].x, kOnRamp[k].y - 20.0f, 0};
    }
    placeCorners(*box, lowered);
    box->position = Point3{-262.5f, 140.0f, 0};
    // The line is at y = 150.5 under x = -262.5, so the lowered centre is 10.5 below it: 77 *
    // -10.5 = -808.5. Corners 0 and 3 are still below the ramp, so only the centre's side rules
    // out the snap. Neither ramp end is inside the body, so there is no push either.
    EXPECT_EQ(cross2(ramps[0]->start, ramps[0]->end, box->position), -808.5f);
    box->beginStep(0.0f);
    EXPECT_TRUE(box->contacts.empty());
}

struct BoundaryCase {
    const char* name;
    Point3 corner0;
    bool snapped;
};

class ContactBoundaryTest : public ContactTest,
                            public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(ContactBoundaryTest, BoundingBoxIsClosedAndLineIsExcluded) {
    // A shallow ramp from (0, 0) to (100, 10): its bounding box is 100 by 10.
    const Line& ramp = addRamp(Point3{0, 0, 0}, Point3{100, 10, 0});
    auto box = spawnBox(1, &ramps);
    const Point3 c0 = GetParam().corner0;
    // Corner 0 becomes the top right of a level 50 by 25 body, so the other three corners follow
    // it from case to case.
    placeCorners(*box, {c0, {c0.x - 50, c0.y, 0}, {c0.x - 50, c0.y - 25, 0}, {c0.x, c0.y - 25, 0}});
    // This is deliberately not the middle of the corners. A centre fixed at y = 40 always passes
    // the side test, leaving corner 0 alone to decide the outcome.
    box->position = Point3{c0.x - 25, 40, 0};  // well above the ramp
    box->beginStep(0.0f);
    int snapsOfCorner0 = 0;
    for (const Contact& contact : box->contacts) {
        // The body's edges can meet the ramp too, so contacts other than a snap of corner 0 are
        // ignored here.
        if (contact.kind == Contact::Kind::SnapLine && contact.point == &box->corners[0].position) {
            EXPECT_EQ(contact.line, &ramp);
            ++snapsOfCorner0;
        }
    }
    EXPECT_EQ(snapsOfCorner0, GetParam().snapped ? 1 : 0);
}

// The line is y = x / 10. At x = 50 it is at 5, so 4 is below and snaps, 5 is on it and 6 above
// it, and neither snaps. At x = 100 the corner is exactly on the box's side and still counts; at
// 100.5 it is outside, although 9 is below the line.
INSTANTIATE_TEST_SUITE_P(Cases, ContactBoundaryTest,
                         ::testing::Values(BoundaryCase{"InsideBelowLine", {50, 4, 0}, true},
                                           BoundaryCase{"OnBoundingBoxEdge", {100, 9, 0}, true},
                                           BoundaryCase{"OnBoundingBoxBottom", {50, 0, 0}, true},
                                           BoundaryCase{"OnTheLine", {50, 5, 0}, false},
                                           BoundaryCase{"AboveLine", {50, 6, 0}, false},
                                           BoundaryCase{"PastBoundingBox", {100.5f, 9, 0}, false}),
                         [](const ::testing::TestParamInfo<BoundaryCase>& info) {
                             return info.param.name;
                         });

TEST_F(ContactTest, RampEndPokingIntoSidePushesCrossedEdge) {
    const Line& ramp = addTopLeftRamp();
    auto box = spawnBox(0, &ramps);
    // Centre below the ramp, its start inside the body, its line through the top edge.
    placeBox(*box, Point3{-290, 105, 0});
    box->beginStep(0.0f);
    ASSERT_EQ(box->contacts.size(), 1u);
    // At x = -290 the ramp's line is at y = 123, above the centre's 105, so no snap is made and
    // the edge contact remains. Corners 0 and 1 bound the top edge.
    expectPush(box->contacts[0], box->corners[0].position, box->corners[1].position, ramp.start);
    EXPECT_TRUE(box->rampHit);
}

TEST_F(ContactTest, EdgeContactsOfEarlierRampsStandAfterSnap) {
    const Line& poking = addPokingRamp();
    const Line& under = addTopLeftRamp();
    auto box = bodyOnRamp();
    box->beginStep(0.0f);
    ASSERT_EQ(box->contacts.size(), 3u);
    // The poking ramp meets the side x = -287.5 at y = 156.25, between corners 1 and 2, and its
    // end (-280, 160) is inside the body. Its push was recorded before the snapping ramp was
    // reached, and it is kept.
    expectPush(box->contacts[0], box->corners[1].position, box->corners[2].position, poking.end);
    expectSnap(box->contacts[1], under, box->corners[0].position);
    expectSnap(box->contacts[2], under, box->corners[3].position);
}

TEST_F(ContactTest, SnapSkipsEdgeContactsOfLaterRamps) {
    const Line& under = addTopLeftRamp();
    addPokingRamp();
    auto box = bodyOnRamp();
    box->beginStep(0.0f);
    // The same two ramps in the opposite order: once the first has snapped the body, the poking
    // ramp adds no push, so two contacts remain instead of three.
    ASSERT_EQ(box->contacts.size(), 2u);
    expectSnap(box->contacts[0], under, box->corners[0].position);
    expectSnap(box->contacts[1], under, box->corners[3].position);
}

TEST_F(ContactTest, OverlappingBoxesMakeContactsOnEdgeOwnersInOrder) {
    auto a = spawnBox(1, &ramps);
    auto b = spawnBox(1, &ramps);
    placeCorners(*b, {{25, 12.5f, 0}, {-25, 12.5f, 0}, {-25, -12.5f, 0}, {25, -12.5f, 0}});
    placeCorners(*a, {{40, 35, 0}, {-10, 35, 0}, {-10, 10, 0}, {40, 10, 0}});
    // One call fills the contacts of both bodies.
    a->collide(*b);

    const Point3* ac[4];
    const Point3* bc[4];
    for (int k = 0; k < 4; ++k) {
        ac[k] = &a->corners[k].position;
        bc[k] = &b->corners[k].position;
    }
    ASSERT_EQ(b->contacts.size(), 2u);
    // Corner 2 of a, at (-10, 10), is inside b. The two edges of a that meet there cross b's top
    // at (-10, 12.5) and b's right side at (25, 10), so b gets its edges 0 and 3. Seen from a, the
    // crossed edges are 1 and 2, and the corner inside is b's corner 0.
    expectCollide(b->contacts[0], *bc[0], *bc[1], *ac[2]);
    expectCollide(b->contacts[1], *bc[3], *bc[0], *ac[2]);
    ASSERT_EQ(a->contacts.size(), 2u);
    expectCollide(a->contacts[0], *ac[1], *ac[2], *bc[0]);
    expectCollide(a->contacts[1], *ac[2], *ac[3], *bc[0]);

    // collide only makes contacts; nothing has moved.
    EXPECT_EQ(a->corners[2].position.x, -10.0f);
    EXPECT_EQ(b->corners[0].position.y, 12.5f);
}

TEST_F(ContactTest, SeparateBoxesMakeNoContacts) {
    auto a = spawnBox(1, &ramps);
    auto b = spawnBox(1, &ramps);
    placeBox(*a, Point3{0, 0, 0});
    placeBox(*b, Point3{60, 0, 0}, 30.0f);
    a->collide(*b);
    EXPECT_TRUE(a->contacts.empty());
    EXPECT_TRUE(b->contacts.empty());
}

TEST_F(ContactTest, CornerInsideWithoutCrossingEdgesMakesNoContact) {
    auto big = spawnBox(1, &ramps);
    auto small = spawnBox(1, &ramps);
    placeBox(*big, Point3{0, 0, 0});
    placeBox(*small, Point3{0, 0, 0}, 15.0f, 10.0f, 5.0f);  // wholly inside
    big->collide(*small);
    // Both directions are tried, because the enclosing body can be either the caller or the
    // argument. Being inside is not enough; an edge has to be crossed.
    small->collide(*big);
    EXPECT_TRUE(big->contacts.empty());
    EXPECT_TRUE(small->contacts.empty());
}

}  // namespace
