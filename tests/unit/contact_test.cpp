/*
 * Checks which contacts a box makes with ramps and with other boxes, and in what order, without
 * applying them. A test places the corners by hand, calls beginStep with a zero time step or
 * collide, and reads the box's contacts list. Contacts are recognised by address: they must point
 * at the live corner positions and at the ramp or its ends. Boxes are given the address of the
 * fixture's ramp list, so switching a ramp affects a box that already exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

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
// The mean of the four corners. The centre matters in its own right: its side of a ramp decides
// whether the corners may snap.
const Point3 kOnRampCentre{-262.5f, 160.0f, 0};

class ContactTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGLContext(); }

    // The list owns each line through a pointer, so the returned reference stays good when a later
    // call makes the vector grow.
    Line& addRamp(const Point3& start, const Point3& end, bool on = true) {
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
        box->position = kOnRampCentre;
        return box;
    }

    // Compares addresses, not coordinates, so a contact that refers to a copy of the corner fails
    // even when the values agree.
    static void expectSnap(const Contact& contact, const Line& ramp, const Point3& point) {
        EXPECT_EQ(contact.kind, Contact::Kind::SnapLine);
        EXPECT_EQ(contact.line, &ramp);
        EXPECT_EQ(contact.point, &point);
    }

    static void expectPush(const Contact& contact, const Point3& edgeStart, const Point3& edgeEnd,
                           const Point3& anchor) {
        EXPECT_EQ(contact.kind, Contact::Kind::PushLine);
        EXPECT_EQ(contact.point, &edgeStart);
        EXPECT_EQ(contact.edgeEnd, &edgeEnd);
        EXPECT_EQ(contact.anchor, &anchor);
    }

    // The edge belongs to the body whose list is checked, the corner to the other body.
    static void expectCollide(const Contact& contact, const Point3& edgeStart,
                              const Point3& edgeEnd, const Point3& corner) {
        EXPECT_EQ(contact.kind, Contact::Kind::BoxCollide);
        EXPECT_EQ(contact.point, &edgeStart);
        EXPECT_EQ(contact.edgeEnd, &edgeEnd);
        EXPECT_EQ(contact.corner, &corner);
    }

    // Outlives the boxes, which are locals of the tests and were given the address of this list.
    RampList ramps;
};

TEST_F(ContactTest, CornersBelowRampSnapToItInCornerOrder) {
    const Line& ramp = addTopLeftRamp();
    auto box = bodyOnRamp();
    // Negative means below the ramp. Corner 0 gives 77 * 60.5 - 77 * 63.5 = -231, while the centre
    // gives 77 * 48 - 77 * 38.5 = 731.5 and is above, as snapping needs. Corners 1 and 2 are above
    // too, which leaves 0 and 3 to snap.
    EXPECT_EQ(cross2(ramp.start, ramp.end, kOnRamp[0]), -231.0f);
    EXPECT_EQ(cross2(ramp.start, ramp.end, kOnRamp[3]), -2156.0f);
    EXPECT_EQ(cross2(ramp.start, ramp.end, kOnRampCentre), 731.5f);

    box->beginStep(0.0f);  // no motion: the contacts are made on these very positions
    // An ASSERT, because the lines after it index the list and must not run when it is shorter.
    ASSERT_EQ(box->contacts.size(), 2u);
    expectSnap(box->contacts[0], ramp, box->corners[0].position);
    expectSnap(box->contacts[1], ramp, box->corners[3].position);
    EXPECT_TRUE(box->touchingRamp);
    EXPECT_TRUE(box->rampHit);
}

TEST_F(ContactTest, RampHitOnlyOnFirstStepOfContact) {
    addTopLeftRamp();
    auto box = bodyOnRamp();
    const bool wantHit[] = {true, false, false};
    // rampHit marks the change from no contact to contact. endStep empties the list, yet the
    // memory of having touched must survive it, or the second step would report a hit again.
    for (const bool hit : wantHit) {
        box->beginStep(0.0f);
        EXPECT_TRUE(box->touchingRamp);
        EXPECT_EQ(box->rampHit, hit);
        box->endStep(0.0f);
        EXPECT_TRUE(box->contacts.empty());
    }
    ramps[0]->setActive(false);
    // One step without contact is enough to forget the ramp, so switching it on again counts as a
    // new hit.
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
    // This is 77 * 28 - 77 * 38.5: the centre is now below the line, so nothing snaps, although
    // corner 0 at (-237.5, 152.5) is below the line and within the ramp's bounding box.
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
    placeCorners(*box, {c0, {c0.x - 50, c0.y, 0}, {c0.x - 50, c0.y - 25, 0}, {c0.x, c0.y - 25, 0}});
    // Set apart from the corners at a fixed height, so the centre passes its check in every case
    // and corner 0 alone decides the outcome.
    box->position = Point3{c0.x - 25, 40, 0};  // well above the ramp
    box->beginStep(0.0f);
    int snapsOfCorner0 = 0;
    for (const Contact& contact : box->contacts) {
        // Contacts of other kinds or corners are passed over, as the body may make some of its
        // own: with corner 0 at (50, 4), the ramp's start lies on its left side.
        if (contact.kind == Contact::Kind::SnapLine && contact.point == &box->corners[0].position) {
            EXPECT_EQ(contact.line, &ramp);
            ++snapsOfCorner0;
        }
    }
    EXPECT_EQ(snapsOfCorner0, GetParam().snapped ? 1 : 0);
}

// The side of the line is 100 * y - 10 * x. (50, 5) gives 0, which does not count as below; (100,
// 9) gives -100 and snaps on the border of the bounding box; (100.5, 9) gives -105 but lies
// outside it.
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
    // The centre gives 77 * -7 - 77 * 11 = -1386, below the ramp, so no corner snaps and the push
    // stands alone. Its anchor is the end of the ramp that lies inside the body.
    expectPush(box->contacts[0], box->corners[0].position, box->corners[1].position, ramp.start);
    EXPECT_TRUE(box->rampHit);
}

// Ramps are handled in list order: the push from the poking ramp is already recorded when corners
// snap to the second ramp, and the snap does not remove it.
TEST_F(ContactTest, EdgeContactsOfEarlierRampsStandAfterSnap) {
    const Line& poking = addPokingRamp();
    const Line& under = addTopLeftRamp();
    auto box = bodyOnRamp();
    box->beginStep(0.0f);
    ASSERT_EQ(box->contacts.size(), 3u);
    expectPush(box->contacts[0], box->corners[1].position, box->corners[2].position, poking.end);
    expectSnap(box->contacts[1], under, box->corners[0].position);
    expectSnap(box->contacts[2], under, box->corners[3].position);
}

// The same two ramps in the other order. Once corners have snapped to the first, the poking ramp
// adds no push, so the order of the ramp list is part of the behaviour.
TEST_F(ContactTest, SnapSkipsEdgeContactsOfLaterRamps) {
    const Line& under = addTopLeftRamp();
    addPokingRamp();
    auto box = bodyOnRamp();
    box->beginStep(0.0f);
    ASSERT_EQ(box->contacts.size(), 2u);
    expectSnap(box->contacts[0], under, box->corners[0].position);
    expectSnap(box->contacts[1], under, box->corners[3].position);
}

TEST_F(ContactTest, OverlappingBoxesMakeContactsOnEdgeOwnersInOrder) {
    auto a = spawnBox(1, &ramps);
    auto b = spawnBox(1, &ramps);
    // Corner 2 of a, at (-10, 10), lies inside b, and corner 0 of b, at (25, 12.5), lies inside a.
    // The left side of a crosses the top of b and the bottom of a crosses the right side of b, so
    // each body has two crossed edges.
    placeCorners(*b, {{25, 12.5f, 0}, {-25, 12.5f, 0}, {-25, -12.5f, 0}, {25, -12.5f, 0}});
    placeCorners(*a, {{40, 35, 0}, {-10, 35, 0}, {-10, 10, 0}, {40, 10, 0}});
    a->collide(*b);

    const Point3* ac[4];
    const Point3* bc[4];
    for (int k = 0; k < 4; ++k) {
        ac[k] = &a->corners[k].position;
        bc[k] = &b->corners[k].position;
    }
    ASSERT_EQ(b->contacts.size(), 2u);
    expectCollide(b->contacts[0], *bc[0], *bc[1], *ac[2]);
    // Edge 3 wraps round from corner 3 to corner 0. The single call to collide fills the lists of
    // both bodies, each with its own crossed edges in rising order.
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
    // A corner inside is not enough; edges have to cross as well. Both directions are tried, so
    // the result must not depend on which box makes the call.
    big->collide(*small);
    small->collide(*big);
    EXPECT_TRUE(big->contacts.empty());
    EXPECT_TRUE(small->contacts.empty());
}

// The dip of the top row's ramps 1 and 2: the first falls to (-149, 112), the second rises
// from (-151, 112); they cross at (-150, 113), and both boxes end at y 112.
struct DipCase {
    const char* name;
    bool secondOn;
    Point3 centre;
    float degrees;  // 45: corner 2 lowest; -45: corner 3 lowest
    // Snaps expected, in order: which ramp (0 the falling one, 1 the rising one), which corner.
    std::vector<std::pair<int, int>> snaps;
};

class DipContactTest : public ContactTest, public ::testing::WithParamInterface<DipCase> {};

TEST_P(DipContactTest, CornerUnderTheDipSnapsOntoTheRampsItIsBelowAfterOtherContacts) {
    const DipCase& c = GetParam();
    // The braces run the two calls from left to right, so index 0 is the falling ramp and 1 the
    // rising one, in this array and in the ramp list alike.
    const Line* dip[2] = {&addRamp(Point3{-226, 189, 0}, Point3{-149, 112, 0}),
                          &addRamp(Point3{-151, 112, 0}, Point3{-74, 189, 0}, c.secondOn)};
    auto box = spawnBox(0, &ramps);
    placeBox(*box, c.centre, c.degrees);
    box->beginStep(0.0f);
    ASSERT_EQ(box->contacts.size(), c.snaps.size());
    for (std::size_t i = 0; i < c.snaps.size(); ++i) {
        SCOPED_TRACE(i);
        expectSnap(box->contacts[i], *dip[c.snaps[i].first],
                   box->corners[c.snaps[i].second].position);
    }
    EXPECT_EQ(box->touchingRamp, !c.snaps.empty());
}

// Snaps of corners within the bounding boxes come first, those of the lowest corner last. In
// CornerUnderOneRamp the falling line is at y 116 over x = -153 and the rising line, carried on
// past its start, at 110, so a corner at 111.5 is below the first only. With one ramp off, corner
// 2 gets no snap, as it lies under the boxes and only a dip reaches it there. In CentreBelowARamp
// the rising line is at 143 over x = -120, above the centre's 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, DipContactTest,
    ::testing::Values(
        // Sunk 2.5 below its rest in the dip: corner 2 is 0.5 under the boxes and below both
        // lines, corners 1 and 3 lie in the boxes below a line each.
        DipCase{"CornerUnderTheCrossing",
                true,
                {-141.16f, 137.02f, 0},
                45.0f,
                {{0, 1}, {1, 3}, {0, 2}, {1, 2}}},
        DipCase{
            "MirrorImage", true, {-158.84f, 137.02f, 0}, -45.0f, {{0, 2}, {1, 0}, {0, 3}, {1, 3}}},
        // Corner 2 at (-153, 111.5): under the boxes, below the falling ramp only.
        DipCase{"CornerUnderOneRamp", true, {-144.16f, 138.02f, 0}, 45.0f, {{0, 1}, {0, 2}}},
        DipCase{"OneRampOffMakesNoDip", false, {-141.16f, 137.02f, 0}, 45.0f, {{0, 1}}},
        // Level, under the rising ramp: corner 2 lies under the boxes and below both lines,
        // but the centre is below the rising ramp.
        DipCase{"CentreBelowARamp", true, {-120, 100, 0}, 0.0f, {}}),
    [](const ::testing::TestParamInfo<DipCase>& info) { return std::string(info.param.name); });

}  // namespace
