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

// Drawing passes whose frames take each given cost to draw, held to their slot as the shell
// does; returns when each frame showed.
std::vector<int64_t> shownFrames(FramePacer& pacer, FakeWindowSystem& system,
                                 const std::vector<int64_t>& costs) {
    std::vector<int64_t> shown;
    for (const int64_t cost : costs) {
        pacer.waitForNextFrame(true);
        system.now += cost;
        pacer.holdUntilSlot();
        pacer.frameShown();
        shown.push_back(system.now);
    }
    return shown;
}

// Once a frame's cost is known, a drawing pass wakes that much (and a margin) before its slot
// and the frame is held to the slot, so it shows on the slot rather than its cost after it;
// from the second frame on (the first had no cost to go by) the frames show one slot apart.
TEST_F(FramePacerTest, DrawingPassesWakeEarlyByTheirCostAndShowOnTheSlots) {
    for (const int64_t cost : {kMs / 2, 3 * kMs, 7 * kMs}) {
        SCOPED_TRACE(cost);
        pacer = std::make_unique<FramePacer>(system);
        const std::vector<int64_t> shown =
            shownFrames(*pacer, system, std::vector<int64_t>(60, cost));
        for (size_t i = 2; i < shown.size(); ++i) {
            ASSERT_EQ(shown[i] - shown[i - 1], kSlot) << "frame " << i;
        }
        EXPECT_EQ(pacer->expectedCost(), cost + kMs) << "the hold does not count";
        const int64_t slot = shown.back() + kSlot;
        pacer->waitForNextFrame(true);
        EXPECT_EQ(system.now, slot - cost - kMs) << "woke early by the cost and the margin";
    }
}

// A costly frame now and then (7 ms among 1 ms ones) is late once at most,
// and the frame after it is on its slot again; the next one like it, while the lead is still
// long, shows on its slot too. The lead then shrinks back to the cheap frames' own.
TEST_F(FramePacerTest, AFrameCostlierThanBeforeIsLateOnceAndThenFits) {
    std::vector<int64_t> costs(120, kMs);
    costs[10] = 7 * kMs;
    costs[14] = 7 * kMs;
    const std::vector<int64_t> shown = shownFrames(*pacer, system, costs);
    for (size_t i = 2; i < shown.size(); ++i) {
        const int64_t interval = shown[i] - shown[i - 1];
        if (i == 10) {
            EXPECT_LE(interval, kSlot + 6 * kMs) << "the first costly frame";
        } else if (i == 11) {
            EXPECT_LE(interval, kSlot) << "back on its slot";
        } else {
            EXPECT_EQ(interval, kSlot) << "frame " << i;
        }
    }
    EXPECT_EQ(pacer->expectedCost(), 2 * kMs);
}

// A frame that takes longer than half a slot leaves the other half to sleep in; a frame
// drawn without a pass before it (an exposed window) counts for nothing; passes that draw
// nothing sleep until the slot itself.
TEST_F(FramePacerTest, TheLeadIsBoundedAndCountsOnlyPassesThatDraw) {
    shownFrames(*pacer, system, {30 * kMs});
    EXPECT_EQ(pacer->expectedCost(), kSlot / 2);

    pacer = std::make_unique<FramePacer>(system);
    system.now += 5 * kMs;
    pacer->frameShown();
    EXPECT_EQ(pacer->expectedCost(), 0);

    shownFrames(*pacer, system, {2 * kMs, 2 * kMs});
    const int64_t slot = system.now + kSlot;
    pacer->waitForNextFrame(false);
    EXPECT_EQ(system.now, slot) << "nothing to draw: no need to wake early";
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
