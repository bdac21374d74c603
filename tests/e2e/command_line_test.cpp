// The real binary's command line, with no display: help, version and refusals answer without
// a window or a sound device; a game started with a seed says which seed it uses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

const std::string kGameDir = CHUTEWISE_GAME_DIR;

struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the staged binary in its game folder with DISPLAY unset; `environment` is put before
// the command, e.g. "CHUTEWISE_SEED=4".
GameRun runGame(const std::string& environment, const std::string& arguments) {
    const TempDir files;
    GameRun run;
    run.exitCode =
        runCommand("cd '" + kGameDir + "' && env -u DISPLAY " + environment + " ./chutewise " +
                   arguments + " >'" + files.file("out") + "' 2>'" + files.file("err") + "'")
            .exitCode;
    run.out = readFile(files.file("out"));
    run.err = readFile(files.file("err"));
    return run;
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

struct AnswerCase {
    const char* name;
    const char* environment;
    const char* arguments;
    int exitCode;
    const char* outStart;  // what standard output starts with
    const char* errStart;  // what standard error starts with
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(CommandLineAnswers, ComeWithoutDisplayOrSound) {
    const AnswerCase& c = GetParam();
    const GameRun run = runGame(c.environment, c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    EXPECT_EQ(run.out.rfind(c.outStart, 0), 0u) << run.out;
    EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
    if (*c.outStart == '\0') {
        EXPECT_EQ(run.out, "");
    }
    if (*c.errStart == '\0') {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_NE(run.err.find("\nUsage: chutewise"), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineAnswers,
    ::testing::Values(
        AnswerCase{"Help", "", "--help", 0, "Usage: chutewise [OPTION]...\n", ""},
        AnswerCase{"Version", "", "--version", 0, "chutewise " CHUTEWISE_VERSION "\n", ""},
        AnswerCase{"Unknown", "", "--bogus", 2, "", "chutewise: unknown option '--bogus'\n"},
        AnswerCase{"Stray", "", "extra", 2, "", "chutewise: unexpected argument 'extra'\n"},
        AnswerCase{"BadSeed", "", "--seed 12x", 2, "", "chutewise: invalid seed '12x'"},
        AnswerCase{"MissingSeed", "", "--seed", 2, "", "chutewise: option '--seed' needs"},
        AnswerCase{"BadSeedVariable", "CHUTEWISE_SEED=-4", "", 2, "",
                   "chutewise: invalid CHUTEWISE_SEED '-4'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineAnswers, VersionIsExactlyOneLine) {
    const GameRun run = runGame("", "--version");
    EXPECT_EQ(run.out, "chutewise " CHUTEWISE_VERSION "\n");
}

struct SeedCase {
    const char* name;
    const char* environment;
    const char* arguments;
};

void PrintTo(const SeedCase& c, std::ostream* os) {
    *os << c.name;
}

class SeedForms : public ::testing::TestWithParam<SeedCase> {};

// Without a display the game stops at glutInit, after the seed is chosen and said.
TEST_P(SeedForms, StartTheGameWithThatSeed) {
    const SeedCase& c = GetParam();
    const GameRun run = runGame(c.environment, c.arguments);
    EXPECT_EQ(firstLine(run.out), "Random seed 42") << run.out << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeedForms,
    ::testing::Values(SeedCase{"Separate", "", "--seed 42"}, SeedCase{"Joined", "", "--seed=42"},
                      SeedCase{"Variable", "CHUTEWISE_SEED=42", ""},
                      SeedCase{"OptionOverVariable", "CHUTEWISE_SEED=7", "--seed 42"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeedForms, WithoutOneTheClockSeedsAndTheSeedIsSaid) {
    const GameRun run = runGame("", "");
    EXPECT_EQ(firstLine(run.out).rfind("Random seed ", 0), 0u) << run.out;
}

TEST(GlutOptions, ReachGlutInit) {
    // GLUT reads -display itself; the name it fails to open shows it got the option.
    const GameRun run = runGame("", "-display :chutewise-none");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find(":chutewise-none"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Usage:"), std::string::npos) << run.err;
}

}  // namespace
