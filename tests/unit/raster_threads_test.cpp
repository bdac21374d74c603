// The game asks the software rasteriser for few threads, unless the player chose a number.
#include "shell/raster_threads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The answer follows the core count up to 2 and stays there: 15 and 256 cores both give "2". A
// count of 0 still gives "1".
TEST(RasterThreadsTest, NeverMoreThanTheCoresNorFewerThanOne) {
    const struct {
        unsigned cores;
        const char* threads;
    } cases[] = {
        {0, "1"},  // the core count unknown
        {1, "1"}, {2, "2"}, {15, "2"}, {256, "2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rasterThreadsFor(c.cores), c.threads) << c.cores << " cores";
    }
}

// Restores LP_NUM_THREADS as it was before the test.
class RasterThreadsEnvTest : public ::testing::Test {
protected:
    // The value is copied into a string because a later setenv or unsetenv may invalidate the
    // pointer getenv returned.
    void SetUp() override {
        if (const char* value = std::getenv("LP_NUM_THREADS")) {
            saved_ = value;
        }
    }
    void TearDown() override {
        if (saved_) {
            setenv("LP_NUM_THREADS", saved_->c_str(), 1);
        } else {
            unsetenv("LP_NUM_THREADS");
        }
    }

private:
    // Empty optional means the variable was unset, which differs from set to an empty string;
    // TearDown unsets it in the first case and writes it back in the second.
    std::optional<std::string> saved_;
};

TEST_F(RasterThreadsEnvTest, SetsTheCountWhenTheEnvironmentHasNone) {
    unsetenv("LP_NUM_THREADS");
    askFewRasterThreads();
    const char* value = std::getenv("LP_NUM_THREADS");
    ASSERT_NE(value, nullptr);
    const int threads = std::atoi(value);
    EXPECT_GE(threads, 1);
    EXPECT_LE(threads, static_cast<int>(kFewRasterThreads));
}

TEST_F(RasterThreadsEnvTest, KeepsThePlayersOwnValue) {
    // Being set is what counts, not the content: even "0" and the empty string stay as they are.
    for (const char* own : {"15", "0", ""}) {
        setenv("LP_NUM_THREADS", own, 1);
        askFewRasterThreads();
        const char* value = std::getenv("LP_NUM_THREADS");
        ASSERT_NE(value, nullptr);
        EXPECT_STREQ(value, own);
    }
}

}  // namespace
