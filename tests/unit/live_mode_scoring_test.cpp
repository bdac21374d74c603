/*
 * Puts pieces of mail at chosen places in a live game, runs single frames and checks what scoring
 * does to the list of pieces, the sorted count, the lives, their texts and the sounds. A piece is
 * scored once its y is below -250: inside the bin of its kind it is sorted, elsewhere it costs a
 * life. Several tests set sortedCount or lives directly, to start just short of an extra life or
 * of the end. Frames are taken at the entry time so that no new piece spawns, except where a spawn
 * belongs to the case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "live_mode_test_support.h"
#include "modes/game_sounds.h"

namespace {

using live_mode_test::addPiece;
using live_mode_test::addPointPiece;
using live_mode_test::frame;
using live_mode_test::linesOf;
using live_mode_test::LiveModeTest;
using live_mode_test::Names;
using live_mode_test::PlayedSounds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LiveModeScoringTest : public LiveModeTest {};

TEST_F(LiveModeScoringTest, APieceOnTheBottomLineIsScoredOnlyOnceBelowIt) {
    PlayedSounds played;
    Box& piece = addPiece(0, -150.0f, -250.0f);
    // With no step given the piece does not move, so this frame looks at it at exactly -250, which
    // is not yet below the line.
    frame(kEnterSeconds);
    ASSERT_EQ(liveMode.boxes.size(), 1u);
    EXPECT_EQ(piece.position.y, -250.0f);
    EXPECT_EQ(liveMode.sortedCount, 0);
    EXPECT_THAT(played.take(), IsEmpty());

    // The game drops the piece in the next frame, so the reference must not be used after that.
    physics_test::placeBox(piece, Point3{-150.0f, -251.0f, 0.0f});
    frame(kEnterSeconds);
    EXPECT_TRUE(liveMode.boxes.empty());
    EXPECT_EQ(liveMode.sortedCount, 1);
    EXPECT_THAT(played.take(), ElementsAre(GameSound::kGood));

    frame(kEnterSeconds);
    EXPECT_EQ(liveMode.sortedCount, 1);
    EXPECT_EQ(liveMode.lives, 10);
    EXPECT_THAT(played.take(), IsEmpty());
}

TEST_F(LiveModeScoringTest, AFallingPieceIsScoredOnTheFrameItCrossesTheBottomLine) {
    PlayedSounds played;
    Box& piece = addPiece(1, 0.0f, -240.0f);
    int frames = 0;
    float lastY = piece.position.y;
    // The cap of 200 frames, 6 seconds of falling, ends the loop if the piece is never scored; the
    // check for an empty list then fails.
    while (!liveMode.boxes.empty() && frames < 200) {
        // Read before the frame, since the piece is gone once scored: what remains is its last
        // height before the crossing.
        lastY = liveMode.boxes[0]->position.y;
        frame(kEnterSeconds, 0.03f);
        ++frames;
        if (!liveMode.boxes.empty()) {
            EXPECT_GE(liveMode.boxes[0]->position.y, -250.0f) << "below the line, not scored";
        }
    }
    EXPECT_TRUE(liveMode.boxes.empty());
    EXPECT_GE(lastY, -250.0f);
    EXPECT_EQ(liveMode.sortedCount, 1);
    EXPECT_THAT(played.take(), ElementsAre(GameSound::kGood));
}

struct BinCase {
    const char* name;
    int kind;
    float x;
    bool sorted;
};

void PrintTo(const BinCase& c, std::ostream* out) {
    *out << c.name;
}

class LiveModeBinTest : public LiveModeTest, public ::testing::WithParamInterface<BinCase> {};

TEST_P(LiveModeBinTest, APieceBelowTheLineIsSortedOnlyInsideTheBinOfItsKind) {
    const BinCase& c = GetParam();
    PlayedSounds played;
    // At -260 the piece is already below the line, so one frame decides the case by kind and x.
    addPointPiece(c.kind, c.x, -260.0f);

    frame(kEnterSeconds);

    EXPECT_TRUE(liveMode.boxes.empty());
    if (c.sorted) {
        EXPECT_EQ(liveMode.sortedCount, 1);
        EXPECT_EQ(liveMode.lives, 10);
        EXPECT_THAT(played.take(), ElementsAre(GameSound::kGood));
        EXPECT_THAT(linesOf(liveMode.sortedText.get()), ElementsAre("1 sorted"));
        EXPECT_THAT(linesOf(liveMode.livesText.get()), ElementsAre("Lives: 10"));
    } else {
        EXPECT_EQ(liveMode.sortedCount, 0);
        EXPECT_EQ(liveMode.lives, 9);
        EXPECT_THAT(played.take(), ElementsAre(GameSound::kBad));
        EXPECT_THAT(linesOf(liveMode.sortedText.get()), ElementsAre("0 sorted"));
        EXPECT_THAT(linesOf(liveMode.livesText.get()), ElementsAre("Lives: 9"));
    }
}

// The bins of kinds 0, 1 and 2 reach from -300 to -100, from -100 to 100 and from 100 to 300,
// bounds excluded. A piece at exactly -100 is therefore lost for kind 0 and kind 1 alike, while
// half a unit further in it is sorted.
INSTANTIATE_TEST_SUITE_P(Bins, LiveModeBinTest,
                         ::testing::Values(BinCase{"Kind0Middle", 0, -150.0f, true},
                                           BinCase{"Kind0AtRightBound", 0, -100.0f, false},
                                           BinCase{"Kind0AtLeftBound", 0, -300.0f, false},
                                           BinCase{"Kind0JustInsideLeft", 0, -299.5f, true},
                                           BinCase{"Kind0JustInsideRight", 0, -100.5f, true},
                                           BinCase{"Kind0InBinOfKind1", 0, 0.0f, false},
                                           BinCase{"Kind0InBinOfKind2", 0, 200.0f, false},
                                           BinCase{"Kind1AtLeftBound", 1, -100.0f, false},
                                           BinCase{"Kind1JustInsideLeft", 1, -99.5f, true},
                                           BinCase{"Kind1Middle", 1, 0.0f, true},
                                           BinCase{"Kind1AtRightBound", 1, 100.0f, false},
                                           BinCase{"Kind1InBinOfKind0", 1, -200.0f, false},
                                           BinCase{"Kind2Middle", 2, 200.0f, true},
                                           BinCase{"Kind2AtLeftBound", 2, 100.0f, false},
                                           BinCase{"Kind2JustInsideLeft", 2, 100.5f, true},
                                           BinCase{"Kind2AtRightBound", 2, 300.0f, false},
                                           BinCase{"Kind2InBinOfKind1", 2, 0.0f, false}),
                         [](const ::testing::TestParamInfo<BinCase>& info) {
                             return info.param.name;
                         });

TEST_F(LiveModeScoringTest, EveryFourthSortedPieceGivesALifeInsteadOfTheGoodSound) {
    PlayedSounds played;
    // Thirteen pieces pass an extra life three times, at 4, 8 and 12, and end on a plain one.
    // Integer division gives the lives: 10 + 7 / 4 = 11 after piece 7, and 12 after piece 8.
    for (int n = 1; n <= 13; ++n) {
        SCOPED_TRACE("sorted piece " + std::to_string(n));
        addPiece(2, 200.0f, -260.0f);
        frame(kEnterSeconds);
        const bool extraLife = n % 4 == 0;
        EXPECT_THAT(played.take(),
                    ElementsAre(extraLife ? GameSound::kExtraLife : GameSound::kGood));
        EXPECT_EQ(liveMode.sortedCount, n);
        EXPECT_EQ(liveMode.lives, 10 + n / 4);
        EXPECT_THAT(linesOf(liveMode.sortedText.get()), ElementsAre(std::to_string(n) + " sorted"));
        EXPECT_THAT(linesOf(liveMode.livesText.get()),
                    ElementsAre("Lives: " + std::to_string(10 + n / 4)));
    }
}

TEST_F(LiveModeScoringTest, LivesHaveNoUpperLimit) {
    // With three already sorted the next piece is the fourth, so its life comes on top of the
    // starting ten.
    liveMode.sortedCount = 3;
    addPiece(0, -150.0f, -260.0f);
    frame(kEnterSeconds);
    EXPECT_EQ(liveMode.lives, 11);
    EXPECT_THAT(linesOf(liveMode.livesText.get()), ElementsAre("Lives: 11"));
}

TEST_F(LiveModeScoringTest, PiecesBelowTheLineInOneFrameAreAllScoredInSpawnOrder) {
    PlayedSounds played;
    // From 2 sorted and 10 lives: the third is plain, the loss leaves 9 lives, the fourth brings
    // them back to 10 and the fifth is plain again.
    liveMode.sortedCount = 2;
    Box& staying = addPiece(0, -200.0f, 0.0f);
    addPiece(0, -150.0f, -260.0f);  // sorted: the third
    addPiece(2, -150.0f, -300.0f);  // lost
    addPiece(1, 50.0f, -290.0f);    // sorted: the fourth, an extra life
    Box& alsoStaying = addPiece(1, 0.0f, 100.0f);
    addPiece(2, 250.0f, -262.5f);  // sorted: the fifth

    frame(kEnterSeconds);

    EXPECT_THAT(played.take(), ElementsAre(GameSound::kGood, GameSound::kBad, GameSound::kExtraLife,
                                           GameSound::kGood));
    ASSERT_EQ(liveMode.boxes.size(), 2u);
    // Taking out the scored pieces must neither reorder nor replace those that stay, since the
    // order of the list is the order of scoring.
    EXPECT_EQ(liveMode.boxes[0].get(), &staying);
    EXPECT_EQ(liveMode.boxes[1].get(), &alsoStaying);
    EXPECT_EQ(liveMode.sortedCount, 5);
    EXPECT_EQ(liveMode.lives, 10);
    EXPECT_THAT(linesOf(liveMode.sortedText.get()), ElementsAre("5 sorted"));
    EXPECT_THAT(linesOf(liveMode.livesText.get()), ElementsAre("Lives: 10"));
}

TEST_F(LiveModeScoringTest, TheOrderOfBoxesIsTheOrderOfScoring) {
    const struct {
        bool sortedFirst;
        Names sounds;
    } orders[] = {{true, {GameSound::kExtraLife, GameSound::kBad}},
                  {false, {GameSound::kBad, GameSound::kExtraLife}}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.sortedFirst ? "sorted first" : "lost first");
        // Each round starts again from three sorted. The lives need no reset, as one loss and one
        // extra life cancel out.
        liveMode.sortedCount = 3;
        PlayedSounds played;
        const float sortedX = -150.0f;
        const float lostX = 150.0f;
        // Both pieces are of kind 0: x = -150 is inside its bin, x = 150 inside that of kind 2.
        addPiece(0, order.sortedFirst ? sortedX : lostX, -260.0f);
        addPiece(0, order.sortedFirst ? lostX : sortedX, -260.0f);
        frame(kEnterSeconds);
        EXPECT_EQ(played.take(), order.sounds);
        EXPECT_TRUE(liveMode.boxes.empty());
        EXPECT_EQ(liveMode.sortedCount, 4);
    }
}

TEST_F(LiveModeScoringTest, TwoLossesWithOneLifeLeftEndTheGameOnce) {
    liveMode.sortedCount = 6;
    liveMode.lives = 1;
    addPiece(1, -200.0f, -260.0f);
    addPiece(0, 200.0f, -260.0f);
    const int now = kEnterSeconds + 20;  // the spawn step still runs in the last frame
    {
        PlayedSounds played;
        frame(now);
        EXPECT_THAT(played.take(),
                    ElementsAre(GameSound::kBad, GameSound::kBad, GameSound::kSpawn));
    }

    // The second loss is still scored although the first already used up the last life, so the
    // count goes from 1 past 0 to -1.
    EXPECT_EQ(liveMode.lives, -1);
    EXPECT_EQ(currentState, &endState);
    // Left once: everything freed, the piece spawned in the last frame included.
    EXPECT_TRUE(liveMode.boxes.empty());
    EXPECT_TRUE(liveMode.ramps.empty());
    EXPECT_EQ(liveMode.font.get(), nullptr);
    EXPECT_EQ(liveMode.sortedText.get(), nullptr);
    EXPECT_EQ(liveMode.livesText.get(), nullptr);
    // Entered once, from the live game: a second switch would have entered from endState.
    ASSERT_NE(endState.messageText.get(), nullptr);
    EXPECT_THAT(endState.messageText->lines,
                ElementsAre("Game Over", "You sorted 6", "pieces of mail", "New best: 6"));
    EXPECT_EQ(endState.enteredAt, static_cast<float>(now));
}

TEST_F(LiveModeScoringTest, TheGameGoesOnWhileALifeIsLeft) {
    liveMode.lives = 2;
    addPiece(1, -200.0f, -260.0f);
    frame(kEnterSeconds);
    EXPECT_EQ(liveMode.lives, 1);
    EXPECT_EQ(currentState, &liveMode);
    // Leaving the game frees the ramps, so finding all 40 shows that it was not left.
    EXPECT_EQ(liveMode.ramps.size(), 40u);
}

TEST_F(LiveModeScoringTest, ALifeWonBackInTheLastFrameKeepsTheGameGoing) {
    liveMode.lives = 1;
    liveMode.sortedCount = 3;
    // If the lives were checked after each piece, the game would end here at 0. The check has to
    // wait until the whole list is scored.
    addPiece(1, 200.0f, -260.0f);  // lost: 0 lives
    addPiece(1, 0.0f, -260.0f);    // the fourth sorted: 1 life
    frame(kEnterSeconds);
    EXPECT_EQ(liveMode.lives, 1);
    EXPECT_EQ(currentState, &liveMode);
}

}  // namespace
