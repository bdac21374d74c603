// The start-up work runs beside the main thread in two parts: the title waits only for the
// first (the decoded picture), the rest of the start for both.
#include "shell/start_alongside.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/sound_layer.h"
#include "core/library_turn.h"
#include "render/picture_ahead.h"
#include "render/picture_decoder.h"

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

std::atomic<bool> ranElsewhere{false};
std::thread::id caller;
int endOfWork = -1;  // the write end of a pipe, for the child below

void onAnotherThread() {
    ranElsewhere = std::this_thread::get_id() != caller;
}

// Writes only after a while, so an exit that did not wait for it would come first.
void lateWrite() {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const char done = 'x';
    if (write(endOfWork, &done, 1) != 1) {
        _exit(9);
    }
}

TEST(StartAlongside, TheWorkRunsBesideTheCaller) {
    caller = std::this_thread::get_id();
    StartAlongside::start(onAnotherThread, [] {});
    StartAlongside::wait();
    EXPECT_TRUE(ranElsewhere);
}

// GLUT ends the process with exit() when it finds no display, while the sound may still be
// loading: the exit waits for the work, which then finishes, and the exit code stays.
TEST(StartAlongside, AnExitDuringTheWorkWaitsForItAndKeepsItsCode) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ends[0]);
        endOfWork = ends[1];
        StartAlongside::start([] {}, lateWrite);
        std::exit(3);
    }
    close(ends[1]);
    char got = 0;
    const ssize_t n = read(ends[0], &got, 1);
    close(ends[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(n, 1) << "the process ended before its work";
    EXPECT_EQ(got, 'x');
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

std::atomic<bool> firstMayEnd{false};
std::atomic<bool> secondMayEndToo{false};
std::atomic<bool> startUpUsedDevIL{false};

void holdDevIL() {
    initDevIL();
    startUpUsedDevIL = true;
    while (!firstMayEnd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void holdSdl() {
    SoundLayer::stop(0);
    while (!secondMayEndToo) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The libraries check the turn themselves: the main thread gets each back only by waiting for
// the part that has it, and the entries into them, not only main's own steps, enforce it.
TEST(StartAlongsideTurns, EachLibraryComesBackToTheMainThreadWithItsPart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    StartAlongside::start(holdDevIL, holdSdl);
    EXPECT_DEATH(initDevIL(), "DevIL used on the main thread out of its turn");
    EXPECT_DEATH(PictureAhead::take("./img/splash.jpg"),
                 "DevIL used on the main thread out of its turn");
    EXPECT_DEATH(SoundLayer::play(nullptr), "SDL used on the main thread out of its turn");
    EXPECT_DEATH(SoundLayer::close(), "SDL used on the main thread out of its turn");

    firstMayEnd = true;
    StartAlongside::waitForFirst();
    EXPECT_TRUE(startUpUsedDevIL);
    initDevIL();
    EXPECT_DEATH(SoundLayer::stop(0), "SDL used on the main thread out of its turn");

    secondMayEndToo = true;
    StartAlongside::wait();
    SoundLayer::stop(0);
    SoundLayer::close();
}

// Nothing lent: any thread but the start-up one may use either library; the start-up thread
// may use only what it was lent.
TEST(LibraryTurns, WhatIsNotLentIsEveryThreadsButTheBorrowers) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using LibraryTurn::SharedLibrary;
    LibraryTurn::check(SharedLibrary::devil);
    std::thread([] { LibraryTurn::check(SharedLibrary::sdl); }).join();

    LibraryTurn::setBorrower(std::this_thread::get_id());
    LibraryTurn::lend(SharedLibrary::sdl);
    LibraryTurn::check(SharedLibrary::sdl);
    EXPECT_DEATH(LibraryTurn::check(SharedLibrary::devil),
                 "DevIL used on the start-up thread out of its turn");
    LibraryTurn::giveBack(SharedLibrary::sdl);
    EXPECT_DEATH(LibraryTurn::check(SharedLibrary::sdl),
                 "SDL used on the start-up thread out of its turn");
    LibraryTurn::setBorrower(std::thread::id());
    LibraryTurn::check(SharedLibrary::sdl);
}

}  // namespace
