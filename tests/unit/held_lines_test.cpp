// The start-up lines keep the order of a start done in one go: lines the main thread says while
// the start-up thread still has lines to print wait for them.
#include "core/held_lines.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/capture_stdout.h"

namespace {

TEST(HeldLines, SaysALineAtOnceWhenNothingIsHeld) {
    CaptureStdout out;
    HeldLines::say("Loaded texture a.png");
    EXPECT_EQ(out.take(), "Loaded texture a.png\n");
    HeldLines::release();
    EXPECT_EQ(out.take(), "");
}

// Another thread's lines printed in the meantime come first; the held ones follow in order,
// each once, and lines after the release go out at once again.
TEST(HeldLines, KeepsHeldLinesInOrderUntilTheRelease) {
    CaptureStdout out;
    HeldLines::hold();
    HeldLines::say("Loaded texture ./img/splash.jpg");
    HeldLines::say("Couldn't load texture x.png: empty file");
    std::printf("Loaded sound spawn\n");
    std::fflush(stdout);
    EXPECT_EQ(out.take(), "Loaded sound spawn\n");

    HeldLines::release();
    EXPECT_EQ(out.take(),
              "Loaded texture ./img/splash.jpg\nCouldn't load texture x.png: empty file\n");
    HeldLines::release();
    HeldLines::say("Loaded texture ./img/bg.jpg");
    EXPECT_EQ(out.take(), "Loaded texture ./img/bg.jpg\n");
}

}  // namespace
