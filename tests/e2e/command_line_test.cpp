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
    const char* err;       // all of standard error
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
    if (*c.outStart == '\0') {
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(run.err, c.err);
}

#define CHUTEWISE_TRY_HELP "Try 'chutewise --help' for more information.\n"

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineAnswers,
    ::testing::Values(
        AnswerCase{"Help", "", "--help", 0, "Usage: chutewise [OPTION]...\n", ""},
        AnswerCase{"Version", "", "--version", 0, "chutewise " CHUTEWISE_VERSION "\n", ""},
        AnswerCase{"Unknown", "", "--bogus", 2, "",
                   "chutewise: unknown option '--bogus'\n" CHUTEWISE_TRY_HELP},
        AnswerCase{"Stray", "", "extra", 2, "",
                   "chutewise: unexpected argument 'extra'\n" CHUTEWISE_TRY_HELP},
        AnswerCase{"BadSeed", "", "--seed 12x", 2, "",
                   "chutewise: invalid seed '12x': a whole number from 0 to "
                   "4294967295\n" CHUTEWISE_TRY_HELP},
        AnswerCase{"MissingSeed", "", "--seed", 2, "",
                   "chutewise: option '--seed' needs a value\n" CHUTEWISE_TRY_HELP},
        AnswerCase{"UnknownMode", "", "--mode hard", 2, "",
                   "chutewise: invalid mode 'hard': classic or rush\n" CHUTEWISE_TRY_HELP},
        AnswerCase{"BadSeedVariable", "CHUTEWISE_SEED=-4", "", 2, "",
                   "chutewise: invalid CHUTEWISE_SEED '-4': a whole number from 0 to "
                   "4294967295\n" CHUTEWISE_TRY_HELP}),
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

// Without a display the game stops at glutInit, after the seed is chosen and said, and ends
// with code 1: the start-up work it left running is waited for, not torn down under it (which
// would end in a signal).
void expectNoDisplayEnd(const GameRun& run) {
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("failed to open display"), std::string::npos) << run.err;
}

TEST_P(SeedForms, StartTheGameWithThatSeed) {
    const SeedCase& c = GetParam();
    const GameRun run = runGame(c.environment, c.arguments);
    EXPECT_EQ(firstLine(run.out), "Random seed 42") << run.out << run.err;
    expectNoDisplayEnd(run);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeedForms,
    ::testing::Values(SeedCase{"Separate", "", "--seed 42"}, SeedCase{"Joined", "", "--seed=42"},
                      SeedCase{"Variable", "CHUTEWISE_SEED=42", ""},
                      SeedCase{"OptionOverVariable", "CHUTEWISE_SEED=7", "--seed 42"},
                      SeedCase{"WithAMode", "", "--mode rush --seed=42"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeedForms, WithoutOneTheClockSeedsAndTheSeedIsSaid) {
    const GameRun run = runGame("", "");
    EXPECT_EQ(firstLine(run.out).rfind("Random seed ", 0), 0u) << run.out;
    expectNoDisplayEnd(run);
}

TEST(GlutOptions, ReachGlutInit) {
    // GLUT reads -display itself; the name it fails to open shows it got the option.
    const GameRun run = runGame("", "-display :chutewise-none");
    expectNoDisplayEnd(run);
    EXPECT_NE(run.err.find(":chutewise-none"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Usage:"), std::string::npos) << run.err;
}

}  // namespace
