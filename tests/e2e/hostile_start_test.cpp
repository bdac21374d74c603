// The real binary started in hostile ways: with standard streams closed, and losing its X
// server while it runs.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>

#include "support/game_process.h"
#include "support/private_display.h"

namespace {

const std::string kGameDir = CHUTEWISE_GAME_DIR;

struct ClosedStreamsCase {
    const char* name;
    const char* redirections;  // for the shell that starts the game
};

void PrintTo(const ClosedStreamsCase& c, std::ostream* os) {
    *os << c.name;
}

class ClosedStreams : public ::testing::TestWithParam<ClosedStreamsCase> {};

// A closed stream's number would go to the X connection, and the game would write its lines
// into it and wait for ever: each start must show the window and end on Escape. Ten starts
// each, as the order in which the libraries open their files varies from run to run.
TEST_P(ClosedStreams, TheGameStillShowsItsWindowAndEndsOnEscape) {
    const std::string script = std::string("exec ./chutewise ") + GetParam().redirections;
    for (int start = 0; start < 10; ++start) {
        GameProcess game(kGameDir, "/bin/sh", {"-c", script});
        ASSERT_TRUE(game.waitForWindow()) << "start " << start;
        game.key("Escape");
        const std::optional<int> code = game.waitForExit(GameProcess::kPatience);
        ASSERT_TRUE(code.has_value()) << "still running after Escape, start " << start;
        EXPECT_EQ(*code, 0) << "start " << start;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosedStreams,
                         ::testing::Values(ClosedStreamsCase{"Input", "<&-"},
                                           ClosedStreamsCase{"Output", ">&- 2>/dev/null"},
                                           ClosedStreamsCase{"Error", ">/dev/null 2>&-"},
                                           ClosedStreamsCase{"All", "<&- >&- 2>&-"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Losing the display is a failure, not the player's choice to stop: code 1 and one line. The
// server is this test's own, so ending it touches no other test.
TEST(LostDisplay, EndsTheGameWithCodeOneAndOneLine) {
    GameProcess game(kGameDir);
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    const pid_t server = privateDisplayServer();
    ASSERT_GT(server, 0);
    ASSERT_EQ(kill(server, SIGKILL), 0);
    const std::optional<int> code = game.waitForExit(GameProcess::kPatience);
    ASSERT_TRUE(code.has_value()) << "still running without its display";
    EXPECT_EQ(*code, 1) << game.output();
    const std::string output = game.output();
    const std::string line = "chutewise: lost the connection to the display :";
    const size_t at = output.find(line);
    ASSERT_NE(at, std::string::npos) << output;
    EXPECT_EQ(output.find(line, at + 1), std::string::npos) << output;
    EXPECT_EQ(output.find("broken (explicit kill"), std::string::npos) << output;
}

}  // namespace
