#include "core/frame_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "support/fake_clock_source.h"
#include "support/gl_test_context.h"

namespace {

// Scripted clock sources: each reading is taken from the front of its queue.
class ScriptedSource final : public StandInClockSource {
public:
    int64_t counterFrequency() override {
        ++frequencyQueries;
        return frequency;
    }
    int64_t counterNow() override {
        if (counter.empty()) {
            ADD_FAILURE() << "unexpected counter reading";
            return 0;
        }
        const int64_t value = counter.front();
        counter.pop_front();
        return value;
    }
    int elapsedMilliseconds() override {
        if (milliseconds.empty()) {
            ADD_FAILURE() << "unexpected GLUT elapsed time reading";
            return 0;
        }
        const int value = milliseconds.front();
        milliseconds.pop_front();
        return value;
    }

    int64_t frequency = 0;
    std::deque<int64_t> counter;
    std::deque<int> milliseconds;
    int frequencyQueries = 0;
};

// The value a capped delta holds: the float nearest to 0.03.
constexpr double kCappedDelta = 0.029999999329447746;

class FrameClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_TRUE(fake.counter.empty()) << "counter readings left unused";
        EXPECT_TRUE(fake.milliseconds.empty()) << "GLUT readings left unused";
    }

    ScriptedSource fake;
};

TEST_F(FrameClockTest, StartsAtZero) {
    EXPECT_EQ(FrameClock::delta, 0.0f);
    EXPECT_EQ(FrameClock::seconds, 0);
}

// One high-resolution frame after set-up: the set-up reads `previous`, the tick reads `current`.
struct CounterCase {
    const char* name;
    int64_t frequency;
    int64_t previous;
    int64_t current;
    float delta;
    int32_t seconds;
};

std::ostream& operator<<(std::ostream& out, const CounterCase& c) {
    return out << c.name;
}

class FrameClockCounterTest : public FrameClockTest,
                              public ::testing::WithParamInterface<CounterCase> {};

TEST_P(FrameClockCounterTest, FirstTickMeasuresFromItsOwnSetUp) {
    const CounterCase& c = GetParam();
    fake.frequency = c.frequency;
    fake.counter = {c.previous, c.current};
    fake.milliseconds = {5};

    FrameClock::tick();

    EXPECT_EQ(FrameClock::delta, c.delta);
    EXPECT_EQ(FrameClock::seconds, c.seconds);
    EXPECT_LE(static_cast<double>(FrameClock::delta), 0.03);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameClockCounterTest,
    ::testing::Values(
        CounterCase{"NoTimeAtAll", 1000, 2000, 2000, 0.0f, 2},
        CounterCase{"SixteenMilliseconds", 1000, 7000, 7016, 16.0f / 1000.0f, 7},
        CounterCase{"SecondsTruncated", 1000, 2990, 2999, 9.0f / 1000.0f, 2},
        CounterCase{"OddFrequencyTruncated", 3, 31, 31, 0.0f, 10},
        CounterCase{"ExactlyThreeHundredthsKept", 100, 500, 503, 0.03f, 5},
        CounterCase{"JustOverCapped", 1000, 100, 131, static_cast<float>(kCappedDelta), 0},
        CounterCase{"StallCapped", 1000, 100, 60100, static_cast<float>(kCappedDelta), 60},
        // The difference is taken in 64-bit integers before the division: readings this far
        // from zero would lose the step entirely in float.
        CounterCase{"LargeReadingsKeepTheirStep", 1000000000, 1000000000000000, 1000000000001000,
                    1000.0f / 1.0e9f, 1000000}),
    [](const ::testing::TestParamInfo<CounterCase>& info) { return info.param.name; });

TEST_F(FrameClockTest, CounterPathCarriesTheReadingFromTickToTick) {
    fake.frequency = 1000;
    fake.counter = {1000, 1001, 1017, 1017, 1200, 4500};
    fake.milliseconds = {5};

    const std::vector<float> deltas = {0.001f, 0.016f, 0.0f, static_cast<float>(kCappedDelta),
                                       static_cast<float>(kCappedDelta)};
    const std::vector<int32_t> seconds = {1, 1, 1, 1, 4};
    for (std::size_t i = 0; i < deltas.size(); ++i) {
        SCOPED_TRACE("tick " + std::to_string(i));
        FrameClock::tick();
        EXPECT_EQ(FrameClock::delta, deltas[i]);
        EXPECT_EQ(FrameClock::seconds, seconds[i]);
    }
    // The set-up ran once: the frequency is asked for only at the first tick.
    EXPECT_EQ(fake.frequencyQueries, 1);
}

TEST_F(FrameClockTest, CappedDeltaIsTheFloatNearestThreeHundredths) {
    fake.frequency = 1000;
    fake.counter = {0, 500};
    fake.milliseconds = {5};

    FrameClock::tick();

    EXPECT_EQ(static_cast<double>(FrameClock::delta), kCappedDelta);
    EXPECT_EQ(FrameClock::delta, 0.03f);
    // Below the double 0.03, so comparing a capped value again leaves it alone.
    EXPECT_LE(static_cast<double>(FrameClock::delta), 0.03);
}

TEST_F(FrameClockTest, CounterSetUpRepeatsWhileGlutTimeIsZero) {
    fake.frequency = 1000;
    fake.counter = {100, 110, 400, 405, 420};
    // GLUT has not counted a millisecond yet at the first set-up.
    fake.milliseconds = {0, 3};

    FrameClock::tick();
    EXPECT_EQ(FrameClock::delta, 0.010f);
    EXPECT_EQ(fake.frequencyQueries, 1);

    // Set up again: the step is measured from the new reading (400), not from 110.
    FrameClock::tick();
    EXPECT_EQ(FrameClock::delta, 0.005f);
    EXPECT_EQ(fake.frequencyQueries, 2);

    FrameClock::tick();
    EXPECT_EQ(FrameClock::delta, 0.015f);
    EXPECT_EQ(fake.frequencyQueries, 2);
}

// frequency 0 means there is no counter; a negative one is no better.
class FrameClockMillisecondTest : public FrameClockTest,
                                  public ::testing::WithParamInterface<int64_t> {};

TEST_P(FrameClockMillisecondTest, FallsBackToGlutMilliseconds) {
    fake.frequency = GetParam();
    // Set-up reading, then one reading per tick; the counter is never read.
    fake.milliseconds = {1234, 1234, 1250, 1250, 1999, 2000, 2031, 5000};

    struct Step {
        float delta;
        int32_t seconds;
    };
    const std::vector<Step> steps = {
        {0.0f, 1},             // first tick: same millisecond as set-up
        {16.0f / 1000.0f, 1},  // a 16 ms frame
        {0.0f, 1},             // a frame within the same millisecond
        {0.03f, 1},            // a 749 ms frame, capped
        {1.0f / 1000.0f, 2},   // seconds = ms / 1000, truncated
        {0.03f, 2},            // 31 ms is over the cap
        {0.03f, 5},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("tick " + std::to_string(i));
        FrameClock::tick();
        EXPECT_EQ(FrameClock::delta, steps[i].delta);
        EXPECT_EQ(FrameClock::seconds, steps[i].seconds);
    }
    EXPECT_EQ(fake.frequencyQueries, 1);
}

INSTANTIATE_TEST_SUITE_P(NoCounter, FrameClockMillisecondTest,
                         ::testing::Values(int64_t{0}, int64_t{-1}));

TEST_F(FrameClockTest, MillisecondDeltaIsAWholeNumberOfMilliseconds) {
    fake.frequency = 0;
    fake.milliseconds = {10};
    for (int ms = 10; ms <= 40; ++ms) {
        fake.milliseconds.push_back(ms);
    }
    FrameClock::tick();
    for (int ms = 11; ms <= 40; ++ms) {
        FrameClock::tick();
        EXPECT_EQ(FrameClock::delta, 1.0f / 1000.0f) << "at " << ms << " ms";
    }
}

TEST_F(FrameClockTest, MillisecondSetUpRepeatsWhileGlutTimeIsZero) {
    fake.frequency = 0;
    // Set-up and tick at 0 twice, then a set-up that finally stores 20, then a 10 ms frame.
    fake.milliseconds = {0, 0, 0, 0, 20, 20, 30};

    FrameClock::tick();
    FrameClock::tick();
    EXPECT_EQ(fake.frequencyQueries, 2);
    EXPECT_EQ(FrameClock::delta, 0.0f);

    FrameClock::tick();
    EXPECT_EQ(fake.frequencyQueries, 3);
    EXPECT_EQ(FrameClock::delta, 0.0f);

    FrameClock::tick();
    EXPECT_EQ(fake.frequencyQueries, 3);
    EXPECT_EQ(FrameClock::delta, 0.010f);
}

// A pause in the middle of a run, on either source. Readings are in milliseconds of real time:
// the game runs to 10.9 s, stays paused for 24.3 s, then runs on.
struct PauseCase {
    const char* name;
    bool counter;
};

std::ostream& operator<<(std::ostream& out, const PauseCase& c) {
    return out << c.name;
}

class FrameClockPauseTest : public FrameClockTest, public ::testing::WithParamInterface<PauseCase> {
protected:
    // Queues one reading of real time for the source under test.
    void at(int milliseconds) {
        if (GetParam().counter) {
            fake.counter.push_back(milliseconds);
        } else {
            fake.milliseconds.push_back(milliseconds);
        }
    }
    void SetUp() override {
        FrameClockTest::SetUp();
        fake.frequency = GetParam().counter ? 1000 : 0;
        if (GetParam().counter) {
            fake.milliseconds = {5};
        }
        at(10000);  // set-up
    }
};

TEST_P(FrameClockPauseTest, PausedTimeDoesNotCountAndTheFractionOfASecondIsKept) {
    at(10000);
    at(10900);
    FrameClock::tick();
    FrameClock::tick();
    ASSERT_EQ(FrameClock::seconds, 10);

    FrameClock::pause();
    EXPECT_TRUE(FrameClock::isPaused());
    for (const int ms : {10916, 11500, 20000, 35200}) {
        at(ms);
        FrameClock::tick();
        EXPECT_EQ(FrameClock::delta, 0.0f) << "at " << ms;
        EXPECT_EQ(FrameClock::seconds, 10) << "at " << ms;
    }

    FrameClock::resume();
    EXPECT_FALSE(FrameClock::isPaused());
    // 10.9 s of game time were reached; the next whole second is 0.1 s of running away.
    at(35216);
    FrameClock::tick();
    EXPECT_EQ(FrameClock::delta, 0.016f);
    EXPECT_EQ(FrameClock::seconds, 10);
    at(35299);
    FrameClock::tick();
    EXPECT_EQ(FrameClock::seconds, 10);
    at(35300);
    FrameClock::tick();
    EXPECT_EQ(FrameClock::seconds, 11);
    at(36300);
    FrameClock::tick();
    EXPECT_EQ(FrameClock::seconds, 12);
}

TEST_P(FrameClockPauseTest, PausesAddUpAndResetForgetsThem) {
    at(10500);
    FrameClock::tick();
    for (int round = 0; round < 3; ++round) {
        FrameClock::pause();
        at(10500 + 5000 * round + 3000);  // three seconds paused
        FrameClock::tick();
        FrameClock::resume();
        at(10500 + 5000 * round + 5000);  // two running
        FrameClock::tick();
    }
    // 10.5 s before, then 3 times 2 s running.
    EXPECT_EQ(FrameClock::seconds, 16);
    FrameClock::pause();
    FrameClock::detail::reset();
    EXPECT_FALSE(FrameClock::isPaused());
}

INSTANTIATE_TEST_SUITE_P(Sources, FrameClockPauseTest,
                         ::testing::Values(PauseCase{"Counter", true},
                                           PauseCase{"GlutMilliseconds", false}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) {
                             return info.param.name;
                         });

// The real sources, in a process that has just started.
TEST(FrameClockRealSourcesTest, SecondsCountFromProgramStartAndFirstStepIsSmall) {
    ensureGLContext();
    FrameClock::detail::reset();

    FrameClock::tick();
    EXPECT_GE(FrameClock::delta, 0.0f);
    // Set-up and measurement are back to back: far from the cap that a step measured from
    // any earlier origin would hit.
    EXPECT_LT(FrameClock::delta, 0.025f);
    // Never the machine's uptime: float times derived from it must keep whole seconds.
    EXPECT_GE(FrameClock::seconds, 0);
    EXPECT_LT(FrameClock::seconds, 60);

    for (int i = 0; i < 100; ++i) {
        FrameClock::tick();
        EXPECT_GE(FrameClock::delta, 0.0f);
        EXPECT_LE(static_cast<double>(FrameClock::delta), 0.03);
    }
    EXPECT_LT(FrameClock::seconds, 60);
    FrameClock::detail::reset();
}

}  // namespace
