// Seeding: the same seed gives the same mail, column and kind, piece after piece.
#include "shell/random_seed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "physics/box.h"
#include "physics_test_support.h"
#include "support/capture_stdout.h"
#include "support/gl_test_context.h"

namespace {

using Mail = std::vector<std::pair<float, int>>;  // each piece's x and kind

// The first pieces of mail a game would spawn after seeding.
Mail mailAfterSeeding(std::optional<unsigned> seed, int pieces = 24) {
    // Seeding has to come before the first Box, since a box already has its column and kind when
    // its constructor returns.
    seedRandom(seed);
    // Declared ahead of the boxes because each one is handed its address.
    RampList noRamps;
    Mail mail;
    for (int i = 0; i < pieces; ++i) {
        const Box box(physics_test::kSpawn, physics_test::kMailSize, &noRamps);
        mail.emplace_back(box.position.x, box.kind);
    }
    return mail;
}

class RandomSeed : public ::testing::Test {
protected:
    // The tests of this fixture build boxes and get a GL context first; the RandomSeedLine tests
    // build none and do without.
    void SetUp() override { ensureGLContext(); }
};

TEST_F(RandomSeed, SameSeedGivesTheSameMail) {
    // 4294967295 is the largest 32-bit unsigned value, so seed + 1 wraps round to 0 there, which
    // is well defined for unsigned numbers.
    for (const unsigned seed : {0u, 42u, 4294967295u}) {
        const Mail first = mailAfterSeeding(seed);
        // Draws in between must not matter: seeding starts the sequence anew.
        mailAfterSeeding(seed + 1);
        EXPECT_EQ(mailAfterSeeding(seed), first) << seed;
    }
}

TEST_F(RandomSeed, OtherSeedsGiveOtherMail) {
    EXPECT_NE(mailAfterSeeding(1u), mailAfterSeeding(2u));
    EXPECT_NE(mailAfterSeeding(42u), mailAfterSeeding(43u));
}

TEST_F(RandomSeed, EveryColumnAndKindComesUp) {
    // With a fixed seed the 60 pieces are the same on each run, so this test cannot fail now and
    // then by chance.
    const Mail mail = mailAfterSeeding(7u, 60);
    for (const float x : {-200.0f, 0.0f, 200.0f}) {
        EXPECT_TRUE(std::any_of(mail.begin(), mail.end(), [x](const auto& m) {
            return m.first == x;
        })) << x;
    }
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_TRUE(std::any_of(mail.begin(), mail.end(), [kind](const auto& m) {
            return m.second == kind;
        })) << kind;
    }
}

TEST(RandomSeedLine, TellsTheSeedInUseSoAGameCanBeReplayed) {
    CaptureStdout out;
    // seedRandom returns the seed it used as well as printing it. Each take() hands over only what
    // was printed since the last one, so the second check sees one line.
    EXPECT_EQ(seedRandom(1234u), 1234u);
    EXPECT_EQ(out.take(), "Random seed 1234\n");
    // Without a given seed the value is not known beforehand, so the expected line is built from
    // the returned number.
    const unsigned fromClock = seedRandom(std::nullopt);
    EXPECT_EQ(out.take(), "Random seed " + std::to_string(fromClock) + "\n");
}

TEST(RandomSeedLine, ClockSeedsReplayLikeGivenOnes) {
    CaptureStdout out;
    const unsigned fromClock = seedRandom(std::nullopt);
    const int first = std::rand();
    // Feeding the returned seed back must restart std::rand at the same first number. That would
    // fail if the value returned were not the one really used for seeding.
    seedRandom(fromClock);
    EXPECT_EQ(std::rand(), first);
}

}  // namespace
