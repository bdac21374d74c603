// The pair step collides only the pairs whose contact bounds meet: it must make exactly the
// contacts, in exactly the order, that colliding every pair makes.
#include "physics/touching_pairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "physics/physics_frame.h"
#include "physics_test_support.h"

namespace {

using physics_test::placeBox;

// "box b corner k" for a corner position of one of the boxes.
std::string nameOf(const BoxList& boxes, const Point3* p) {
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        for (int k = 0; k < 4; ++k) {
            if (&boxes[b]->corners[k].position == p) {
                return std::to_string(b) + "." + std::to_string(k);
            }
        }
    }
    return "?";
}

// Every contact of every box, in order, by the corners it joins; the contacts are then
// cleared.
std::vector<std::string> takeContacts(BoxList& boxes) {
    std::vector<std::string> all;
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        for (const Contact& c : boxes[b]->contacts) {
            all.push_back("on " + std::to_string(b) + ": edge " + nameOf(boxes, c.point) + "-" +
                          nameOf(boxes, c.edgeEnd) + ", corner " + nameOf(boxes, c.corner));
        }
        boxes[b]->contacts.clear();
    }
    return all;
}

// Bodies crowded over the field, some of them squashed flat on the floor or against a wall,
// turned inside out, twisted or collapsed into one point, as piles and the field's clamps
// leave them.
BoxList crowd(unsigned seed, int count) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> across(-300.0f, 300.0f);
    std::uniform_real_distribution<float> up(-350.0f, 350.0f);
    std::uniform_real_distribution<float> turn(-180.0f, 180.0f);
    std::uniform_int_distribution<int> odd(0, 19);
    BoxList boxes;
    for (int i = 0; i < count; ++i) {
        boxes.push_back(
            std::make_unique<Box>(physics_test::kSpawn, physics_test::kMailSize, nullptr));
        Box& box = *boxes.back();
        placeBox(box, Point3{across(rng), up(rng), 0}, turn(rng));
        BodyPoint* c = box.corners;
        switch (odd(rng)) {
            case 0:  // flat on the floor
                for (int k = 0; k < 4; ++k) {
                    c[k].position.y = -350.0f;
                }
                break;
            case 1:  // flat against the right wall
                for (int k = 0; k < 4; ++k) {
                    c[k].position.x = 300.0f;
                }
                break;
            case 2:
                std::swap(c[1].position, c[3].position);
                break;
            case 3:
                std::swap(c[2].position, c[3].position);
                break;
            case 4:
                for (int k = 0; k < 4; ++k) {
                    c[k].position = Point3{-300.0f, -350.0f, 0};
                }
                break;
            default:
                break;
        }
    }
    return boxes;
}

class TouchingPairsTest : public ::testing::TestWithParam<int> {};

TEST_P(TouchingPairsTest, MakeTheContactsOfEveryPairInTheSameOrder) {
    const unsigned seed = static_cast<unsigned>(GetParam());
    PairFinder finder;  // one for every frame, as the frame loop keeps it
    BoxList boxes = crowd(seed, 40 + static_cast<int>(seed % 5) * 40);
    std::size_t contacts = 0;
    for (int frame = 0; frame < 30; ++frame) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                boxes[i]->collide(*boxes[j]);
            }
        }
        const std::vector<std::string> everyPair = takeContacts(boxes);

        std::vector<Bounds> reach;
        contactBoundsOfEach(boxes, Bounds::nothing(), reach);
        ASSERT_EQ(reach.size(), boxes.size());
        const std::vector<std::uint64_t>& pairs = finder.find(reach);
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            const std::uint64_t i = pairs[p] >> 32;
            const std::uint64_t j = pairs[p] & 0xffffffffu;
            ASSERT_LT(i, j);
            ASSERT_LT(j, boxes.size());
            if (p > 0) {
                ASSERT_LT(pairs[p - 1], pairs[p]) << "pairs out of order or repeated";
            }
            boxes[i]->collide(*boxes[j], reach[i], reach[j]);
        }
        ASSERT_EQ(takeContacts(boxes), everyPair) << "seed " << seed << " frame " << frame;
        contacts += everyPair.size();

        stepPhysics(boxes, frame % 4 == 0 ? 0.03f : 1.0f / 60.0f);
    }
    EXPECT_GT(contacts, 100u) << "the crowd should be dense enough to make contacts";
}

INSTANTIATE_TEST_SUITE_P(Crowds, TouchingPairsTest, ::testing::Range(1, 11));

TEST(TouchingPairsTest, AFinderKeptFromFrameToFrameAnswersAsAFreshOne) {
    PairFinder kept;
    for (const int count : {200, 3, 0, 120, 1, 200}) {
        BoxList boxes = crowd(static_cast<unsigned>(count) + 7u, count);
        std::vector<Bounds> reach;
        contactBoundsOfEach(boxes, Bounds::nothing(), reach);
        PairFinder fresh;
        EXPECT_EQ(kept.find(reach), fresh.find(reach)) << count << " boxes";
    }
}

TEST(TouchingPairsTest, NoBoxesOrOneMakeNoPairs) {
    PairFinder finder;
    EXPECT_TRUE(finder.find({}).empty());
    EXPECT_TRUE(finder.find({Bounds{0, 0, 50, 25}}).empty());
    EXPECT_TRUE(finder.find({Bounds::everywhere()}).empty());
}

}  // namespace
