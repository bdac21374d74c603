// The start-up work runs beside the main thread in two parts: the title waits only for the
// first (the decoded picture), the rest of the start for both.
#include "shell/start_alongside.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<bool> firstDone{false};
std::atomic<bool> secondMayEnd{false};
std::atomic<bool> secondDone{false};
int firstPartResult = 0;  // plain: waitForFirst() must make it visible

void firstPart() {
    firstPartResult = 42;
    firstDone = true;
}

void secondPart() {
    while (!secondMayEnd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    secondDone = true;
}

TEST(StartAlongside, TheFirstPartCanBeWaitedForWhileTheSecondStillRuns) {
    StartAlongside::start(firstPart, secondPart);
    StartAlongside::waitForFirst();
    EXPECT_TRUE(firstDone);
    EXPECT_EQ(firstPartResult, 42);
    EXPECT_FALSE(secondDone);

    secondMayEnd = true;
    StartAlongside::wait();
    EXPECT_TRUE(secondDone);
    // Both waits return at once once the work is done.
    StartAlongside::waitForFirst();
    StartAlongside::wait();
}

TEST(StartAlongside, WaitsReturnAtOnceWhenNothingWasStarted) {
    StartAlongside::waitForFirst();
    StartAlongside::wait();
    SUCCEED();
}

}  // namespace
