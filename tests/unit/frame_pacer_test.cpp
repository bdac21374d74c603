#include "shell/frame_pacer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int64_t kMs = 1000000;
constexpr int64_t kSlot = 1000000000 / FramePacer::kFramesPerSecond;

// A clock that moves only when the pacer sleeps or a pass does its work.
int64_t fakeNow = 0;
std::vector<int64_t> sleptUntil;
int64_t readFakeClock() {
    return fakeNow;
}
void fakeSleepUntil(int64_t nanoseconds) {
    sleptUntil.push_back(nanoseconds);
    if (nanoseconds > fakeNow) {
        fakeNow = nanoseconds;
    }
}

class FramePacerTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedNow_ = FramePacer::detail::nowNanoseconds;
        savedSleep_ = FramePacer::detail::sleepUntil;
        FramePacer::detail::nowNanoseconds = readFakeClock;
        FramePacer::detail::sleepUntil = fakeSleepUntil;
        FramePacer::detail::reset();
        FramePacer::swapsWaitForDisplay = false;
        fakeNow = 1000 * kMs;
        sleptUntil.clear();
    }
    void TearDown() override {
        FramePacer::detail::nowNanoseconds = savedNow_;
        FramePacer::detail::sleepUntil = savedSleep_;
        FramePacer::detail::reset();
        FramePacer::swapsWaitForDisplay = false;
    }

    // Passes that each take work nanoseconds; returns when each one started.
    std::vector<int64_t> passes(int count, int64_t work, bool drawing = true) {
        std::vector<int64_t> starts;
        for (int i = 0; i < count; ++i) {
            FramePacer::waitForNextFrame(drawing);
            starts.push_back(fakeNow);
            fakeNow += work;
        }
        return starts;
    }

private:
    int64_t (*savedNow_)() = nullptr;
    void (*savedSleep_)(int64_t) = nullptr;
};

TEST_F(FramePacerTest, TheFrameRateIsSixty) {
    EXPECT_EQ(FramePacer::kFramesPerSecond, 60);
}

TEST_F(FramePacerTest, QuickPassesStartOneSlotApart) {
    const int64_t t0 = fakeNow;
    EXPECT_THAT(passes(4, 2 * kMs), ElementsAre(t0, t0 + kSlot, t0 + 2 * kSlot, t0 + 3 * kSlot));
    EXPECT_THAT(sleptUntil, ElementsAre(t0 + kSlot, t0 + 2 * kSlot, t0 + 3 * kSlot));
}

TEST_F(FramePacerTest, PassesNeverComeCloserThanOneSlotWhateverTheirCost) {
    for (const int64_t work : {int64_t{0}, kMs / 10, 5 * kMs, 16 * kMs}) {
        SCOPED_TRACE(work);
        FramePacer::detail::reset();
        const std::vector<int64_t> starts = passes(121, work);
        for (size_t i = 1; i < starts.size(); ++i) {
            ASSERT_EQ(starts[i] - starts[i - 1], kSlot) << "pass " << i;
        }
        // Two seconds hold 120 slots, give or take the nanoseconds a slot is rounded by.
        EXPECT_NEAR(static_cast<double>(starts.back() - starts.front()), 2e9, 1000.0);
    }
}

TEST_F(FramePacerTest, SlowPassesAreNotHeldBack) {
    const int64_t t0 = fakeNow;
    const std::vector<int64_t> starts = passes(3, 40 * kMs);
    EXPECT_THAT(starts, ElementsAre(t0, t0 + 40 * kMs, t0 + 80 * kMs));
    EXPECT_THAT(sleptUntil, IsEmpty());
}

// A pass a little late keeps to the slots, so the next one may come sooner; a long stall
// starts the slots over instead of letting frames follow each other back to back.
TEST_F(FramePacerTest, LatePassesKeepTheSlotsAndStallsStartThemOver) {
    const int64_t t0 = fakeNow;
    FramePacer::waitForNextFrame(true);
    fakeNow = t0 + kSlot + 5 * kMs;
    FramePacer::waitForNextFrame(true);
    FramePacer::waitForNextFrame(true);
    EXPECT_EQ(fakeNow, t0 + 2 * kSlot);

    fakeNow += 500 * kMs;
    const int64_t afterStall = fakeNow;
    FramePacer::waitForNextFrame(true);
    EXPECT_EQ(fakeNow, afterStall);
    FramePacer::waitForNextFrame(true);
    EXPECT_EQ(fakeNow, afterStall + kSlot);
}

TEST_F(FramePacerTest, SwapsThatWaitForTheDisplayPaceDrawingPasses) {
    FramePacer::swapsWaitForDisplay = true;
    passes(5, kMs);
    EXPECT_THAT(sleptUntil, IsEmpty());
}

// With nothing drawn, no swap holds the loop back: it sleeps even when swaps would wait.
TEST_F(FramePacerTest, PassesThatDrawNothingSleepEvenWithPacedSwaps) {
    for (const bool paced : {false, true}) {
        SCOPED_TRACE(paced);
        FramePacer::detail::reset();
        FramePacer::swapsWaitForDisplay = paced;
        sleptUntil.clear();
        const int64_t t0 = fakeNow;
        EXPECT_THAT(passes(3, 0, false), ElementsAre(t0, t0 + kSlot, t0 + 2 * kSlot));
        EXPECT_EQ(sleptUntil.size(), 2u);
    }
}

}  // namespace
