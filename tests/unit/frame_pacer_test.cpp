#include "shell/frame_pacer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "support/fake_window_system.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int64_t kMs = 1000000;
constexpr int64_t kSlot = 1000000000 / FramePacer::kFramesPerSecond;

// The pacer on a clock that moves only when it sleeps or a pass does its work.
class FramePacerTest : public ::testing::Test {
protected:
    FramePacerTest() { system.now = 1000 * kMs; }

    // Passes that each take work nanoseconds; returns when each one started.
    std::vector<int64_t> passes(int count, int64_t work, bool drawing = true) {
        std::vector<int64_t> starts;
        for (int i = 0; i < count; ++i) {
            pacer->waitForNextFrame(drawing);
            starts.push_back(system.now);
            system.now += work;
        }
        return starts;
    }

    FakeWindowSystem system;
    std::unique_ptr<FramePacer> pacer = std::make_unique<FramePacer>(system);
};

TEST_F(FramePacerTest, TheFrameRateIsSixty) {
    EXPECT_EQ(FramePacer::kFramesPerSecond, 60);
}

TEST_F(FramePacerTest, QuickPassesStartOneSlotApart) {
    const int64_t t0 = system.now;
    EXPECT_THAT(passes(4, 2 * kMs), ElementsAre(t0, t0 + kSlot, t0 + 2 * kSlot, t0 + 3 * kSlot));
    EXPECT_THAT(system.sleptUntil, ElementsAre(t0 + kSlot, t0 + 2 * kSlot, t0 + 3 * kSlot));
}

TEST_F(FramePacerTest, PassesNeverComeCloserThanOneSlotWhateverTheirCost) {
    for (const int64_t work : {int64_t{0}, kMs / 10, 5 * kMs, 16 * kMs}) {
        SCOPED_TRACE(work);
        pacer = std::make_unique<FramePacer>(system);  // slots forgotten
        const std::vector<int64_t> starts = passes(121, work);
        for (size_t i = 1; i < starts.size(); ++i) {
            ASSERT_EQ(starts[i] - starts[i - 1], kSlot) << "pass " << i;
        }
        // Two seconds hold 120 slots, give or take the nanoseconds a slot is rounded by.
        EXPECT_NEAR(static_cast<double>(starts.back() - starts.front()), 2e9, 1000.0);
    }
}

TEST_F(FramePacerTest, SlowPassesAreNotHeldBack) {
    const int64_t t0 = system.now;
    const std::vector<int64_t> starts = passes(3, 40 * kMs);
    EXPECT_THAT(starts, ElementsAre(t0, t0 + 40 * kMs, t0 + 80 * kMs));
    EXPECT_THAT(system.sleptUntil, IsEmpty());
}

// A pass a little late keeps to the slots, so the next one may come sooner; a long stall
// starts the slots over instead of letting frames follow each other back to back.
TEST_F(FramePacerTest, LatePassesKeepTheSlotsAndStallsStartThemOver) {
    const int64_t t0 = system.now;
    pacer->waitForNextFrame(true);
    system.now = t0 + kSlot + 5 * kMs;
    pacer->waitForNextFrame(true);
    pacer->waitForNextFrame(true);
    EXPECT_EQ(system.now, t0 + 2 * kSlot);

    system.now += 500 * kMs;
    const int64_t afterStall = system.now;
    pacer->waitForNextFrame(true);
    EXPECT_EQ(system.now, afterStall);
    pacer->waitForNextFrame(true);
    EXPECT_EQ(system.now, afterStall + kSlot);
}

TEST_F(FramePacerTest, SwapsThatWaitForTheDisplayPaceDrawingPasses) {
    pacer->swapsWaitForDisplay = true;
    passes(5, kMs);
    EXPECT_THAT(system.sleptUntil, IsEmpty());
}

// With nothing drawn, no swap holds the loop back: it sleeps even when swaps would wait.
TEST_F(FramePacerTest, PassesThatDrawNothingSleepEvenWithPacedSwaps) {
    for (const bool paced : {false, true}) {
        SCOPED_TRACE(paced);
        pacer = std::make_unique<FramePacer>(system);  // slots forgotten
        pacer->swapsWaitForDisplay = paced;
        system.sleptUntil.clear();
        const int64_t t0 = system.now;
        EXPECT_THAT(passes(3, 0, false), ElementsAre(t0, t0 + kSlot, t0 + 2 * kSlot));
        EXPECT_EQ(system.sleptUntil.size(), 2u);
    }
}

}  // namespace
