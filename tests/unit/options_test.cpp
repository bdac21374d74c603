// The command line: help, version, refusals, the seed from --seed or CHUTEWISE_SEED, and
// GLUT's own options passed through.
#include "shell/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Action = Options::Action;

// Builds command lines, runs them through parseOptions and answerWithoutPlaying, and compares the
// resulting options, exit codes and text. CommandLine turns a list of words into an argv; the
// ParseCase table then checks the action, seed and refusal, while separate tests check the mode,
// the pointers kept for GLUT and the replay file. The answer helper goes one step further and
// hands the parsed options to answerWithoutPlaying, with string streams where the program's output
// and errors would go. The seed variable is passed in as a plain string, so a case sets it without
// touching the process environment.
struct ParseCase {
    // Becomes the last part of the test's name unchanged, so it must be unique in the table and
    // hold only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::vector<std::string> arguments;  // after argv[0]
    const char* seedVariable;            // CHUTEWISE_SEED, null when unset
    Action action;
    // Nothing here means that no seed was given, which is not the same as seed 0: the SeedZero row
    // expects a real 0.
    std::optional<unsigned> seed;
    // Must not be null, because the test reads its first character to choose between its two
    // checks.
    const char* errorPart;  // a piece of the refusal, "" when there is none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ParseCase. Without it a failing case would be shown as a dump of the object's bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs parseOptions on a real argv, so what it keeps for GLUT can be checked as pointers.
class CommandLine {
public:
    // Puts the program name in front first and takes the pointers only afterwards. The insert may
    // move the strings, and with them the characters of short ones, so a pointer taken earlier
    // could be left dangling.
    explicit CommandLine(std::vector<std::string> arguments) : words_(std::move(arguments)) {
        words_.insert(words_.begin(), "chutewise");
        for (std::string& word : words_) {
            argv_.push_back(word.data());
        }
        // A C argv ends with a null that argc does not count. For {"--seed", "4"} there are three
        // words, so argc is 3, and four pointers.
        argv_.push_back(nullptr);
    }
    // The argc comes from words_ and the pointers from argv_, whose last entry is the null. The
    // options returned can hold pointers into this object's words, as the GLUT tests check, so the
    // CommandLine must outlive any use of glutArguments.
    Options parse(const char* seedVariable) {
        return parseOptions(static_cast<int>(words_.size()), argv_.data(), seedVariable);
    }
    // Counts from the program name: word(0) is "chutewise" and word(1) the first argument given.
    // The index one past the last word gives the closing null.
    char* word(size_t i) { return argv_[i]; }

private:
    // Owns the characters that argv_ points at, so it must not grow, shrink or be edited once the
    // constructor has filled argv_.
    std::vector<std::string> words_;
    // One entry longer than words_, in the same order. The pointers are not const because argv's
    // words may be written to.
    std::vector<char*> argv_;
};

// Holds no state of its own; it only ties the ParseCase rows to the test below.
class ParseOptions : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseOptions, GivesTheActionSeedAndRefusal) {
    const ParseCase& c = GetParam();
    CommandLine line(c.arguments);
    const Options options = line.parse(c.seedVariable);
    EXPECT_EQ(options.action, c.action);
    // Checked for refused lines too: each refusal in the table expects no seed. A seed read before
    // the deciding option does stay, as in VersionAfterSeed, which expects 4 together with the
    // version action.
    EXPECT_EQ(options.seed, c.seed);
    // An empty piece needs its own check, since find("") succeeds on any string and would let an
    // unwanted error through.
    if (*c.errorPart == '\0') {
        EXPECT_EQ(options.error, "");
    } else {
        // Only a piece is looked for, so these rows don't fix the whole wording; the refusal test
        // further down compares complete messages.
        EXPECT_NE(options.error.find(c.errorPart), std::string::npos) << options.error;
    }
}

// The largest value of a 32-bit unsigned, 2^32 - 1. SeedLargest must be accepted at this value and
// SeedTooLarge refused at one more.
constexpr unsigned kMaxSeed = 4294967295u;

// Each row becomes a test of its own, such as
// Cases/ParseOptions.GivesTheActionSeedAndRefusal/SeedZero. The two rows above the seed's limit
// differ in kind: 4294967296 still fits in 64 bits, while the twenty nines of SeedFarTooLarge
// overflow even those, so a parser that goes through a wider integer is tested as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseOptions,
    ::testing::Values(
        ParseCase{"Nothing", {}, nullptr, Action::play, std::nullopt, ""},
        ParseCase{"Help", {"--help"}, nullptr, Action::help, std::nullopt, ""},
        ParseCase{"ShortHelp", {"-h"}, nullptr, Action::help, std::nullopt, ""},
        ParseCase{"Version", {"--version"}, nullptr, Action::version, std::nullopt, ""},
        // The first of help, version or a refusal decides.
        ParseCase{
            "HelpBeforeUnknown", {"--help", "--bogus"}, nullptr, Action::help, std::nullopt, ""},
        ParseCase{"UnknownBeforeHelp",
                  {"--bogus", "--help"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "unknown option '--bogus'"},
        ParseCase{
            "VersionAfterSeed", {"--seed", "4", "--version"}, nullptr, Action::version, 4u, ""},
        ParseCase{"UnknownLong",
                  {"--fullscreen"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "unknown option '--fullscreen'"},
        ParseCase{"UnknownShort",
                  {"-x"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "unknown option '-x'"},
        ParseCase{"ValueOnAFlag",
                  {"--help=yes"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "unknown option '--help=yes'"},
        ParseCase{"StrayArgument",
                  {"level2"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "unexpected argument 'level2'"},
        ParseCase{"LoneDash",
                  {"-"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "unexpected argument '-'"},
        ParseCase{"SeedSeparate", {"--seed", "42"}, nullptr, Action::play, 42u, ""},
        ParseCase{"SeedJoined", {"--seed=42"}, nullptr, Action::play, 42u, ""},
        ParseCase{"SeedZero", {"--seed", "0"}, nullptr, Action::play, 0u, ""},
        ParseCase{"SeedLargest", {"--seed=4294967295"}, nullptr, Action::play, kMaxSeed, ""},
        ParseCase{"SeedLeadingZeros", {"--seed", "007"}, nullptr, Action::play, 7u, ""},
        ParseCase{"LastSeedWins", {"--seed", "1", "--seed=2"}, nullptr, Action::play, 2u, ""},
        ParseCase{"SeedFromVariable", {}, "17", Action::play, 17u, ""},
        ParseCase{"OptionBeatsVariable", {"--seed", "42"}, "17", Action::play, 42u, ""},
        // With --seed given, the variable is not read at all, valid or not.
        ParseCase{"OptionBeatsBadVariable", {"--seed=42"}, "oops", Action::play, 42u, ""},
        ParseCase{"EmptyVariableIsUnset", {}, "", Action::play, std::nullopt, ""},
        ParseCase{"SeedMissingValue",
                  {"--seed"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "'--seed' needs a value"},
        ParseCase{"SeedEmptyJoined",
                  {"--seed="},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "invalid seed ''"},
        ParseCase{"SeedWord",
                  {"--seed", "abc"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "invalid seed 'abc'"},
        ParseCase{"SeedNegative",
                  {"--seed", "-1"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "invalid seed '-1'"},
        ParseCase{"SeedPlus",
                  {"--seed=+5"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "invalid seed '+5'"},
        ParseCase{"SeedTooLarge",
                  {"--seed", "4294967296"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "invalid seed '4294967296'"},
        ParseCase{"SeedFarTooLarge",
                  {"--seed", "99999999999999999999"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "invalid seed"},
        ParseCase{"SeedTrailingJunk",
                  {"--seed", "12a"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "invalid seed '12a'"},
        ParseCase{"SeedSpace",
                  {"--seed", " 5"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "invalid seed ' 5'"},
        ParseCase{"SeedFraction",
                  {"--seed", "1.5"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "invalid seed '1.5'"},
        ParseCase{"BadVariable",
                  {},
                  "abc",
                  Action::usageError,
                  std::nullopt,
                  "invalid CHUTEWISE_SEED 'abc'"},
        ParseCase{"NegativeVariable",
                  {},
                  "-3",
                  Action::usageError,
                  std::nullopt,
                  "invalid CHUTEWISE_SEED '-3'"},
        ParseCase{"Replay", {"--replay", "a.replay", "--seed", "3"}, nullptr, Action::play, 3u, ""},
        ParseCase{"CheckReplay",
                  {"--check-replay", "a.replay"},
                  nullptr,
                  Action::checkReplay,
                  std::nullopt,
                  ""},
        // A check needs nothing else of the line: what follows it is not read.
        ParseCase{"CheckReplayJoinedFirst",
                  {"--check-replay=a", "--bogus"},
                  nullptr,
                  Action::checkReplay,
                  std::nullopt,
                  ""},
        ParseCase{"CheckReplayMissingValue",
                  {"--check-replay"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "option '--check-replay' needs a value"},
        ParseCase{"ReplayEmptyValue",
                  {"--replay="},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "option '--replay=' needs a file"},
        ParseCase{"GlutDisplayMissingValue",
                  {"-display"},
                  nullptr,
                  Action::usageError,
                  std::nullopt,
                  "'-display' needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs its rows in one loop instead of as separate tests, so each check has to say which row it
// failed on.
TEST(ParseOptionsMode, GivesTheModeLeavesItToTheMenuOrRefusesAnUnknownOne) {
    struct ModeCase {
        std::vector<std::string> arguments;
        Action action;
        std::optional<GameMode> mode;  // nothing: the one last chosen on the menu
        // Never null, as its first character is read below.
        const char* errorPart;         // "" when there is none
    };
    // A repeated option is settled by the last one: rush followed by classic gives classic. Names
    // must match to the letter, so a capital or a trailing space is refused.
    const ModeCase cases[] = {
        {{}, Action::play, std::nullopt, ""},
        {{"--mode", "classic"}, Action::play, GameMode::kClassic, ""},
        {{"--mode", "rush"}, Action::play, GameMode::kRush, ""},
        {{"--mode=rush"}, Action::play, GameMode::kRush, ""},
        {{"--mode", "rush", "--mode=classic"}, Action::play, GameMode::kClassic, ""},
        {{"--mode", "rush", "--seed", "5"}, Action::play, GameMode::kRush, ""},
        // Names are taken exactly as the help writes them.
        {{"--mode", "Rush"}, Action::usageError, std::nullopt, "invalid mode 'Rush'"},
        {{"--mode", "fast"}, Action::usageError, std::nullopt, "invalid mode 'fast'"},
        {{"--mode="}, Action::usageError, std::nullopt, "invalid mode ''"},
        {{"--mode", "rush "}, Action::usageError, std::nullopt, "invalid mode 'rush '"},
        {{"--mode"}, Action::usageError, std::nullopt, "'--mode' needs a value"},
    };
    for (const ModeCase& c : cases) {
        // Made anew for each row and kept by name, so the words stay alive while the options are
        // looked at.
        CommandLine line(c.arguments);
        const Options options = line.parse(nullptr);
        // The arguments as GoogleTest prints them, added to the failure messages to identify the
        // row.
        const std::string shown = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(options.action, c.action) << shown;
        // The mode is compared only when the line leads to play; what a refused line leaves in it
        // is not laid down here.
        if (c.action == Action::play) {
            EXPECT_EQ(options.mode, c.mode) << shown;
        }
        if (*c.errorPart == '\0') {
            EXPECT_EQ(options.error, "") << shown;
        } else {
            EXPECT_NE(options.error.find(c.errorPart), std::string::npos) << options.error;
        }
    }
}

// Of the eight words, numbers 3 and 4 are "--seed" and "3", which are the game's own. The other
// six must come through in their old order, with "-display" and "-geometry" still followed by
// their values.
TEST(ParseOptionsGlut, KeepsArgvZeroAndGlutOptionsInOrderThenANull) {
    CommandLine line({"-display", ":7", "--seed", "3", "-iconic", "-geometry", "640x480+0+0"});
    const Options options = line.parse(nullptr);
    // Stops the test here on a refusal, since the checks below would then say nothing useful.
    ASSERT_EQ(options.action, Action::play);
    EXPECT_EQ(options.seed, 3u);
    // The very words of argv, as glutInit expects to be able to rearrange them.
    const std::vector<char*> want = {line.word(0), line.word(1), line.word(2), line.word(5),
                                     line.word(6), line.word(7), nullptr};
    // Comparing vectors of char* compares addresses, not text, so copies of the words would fail
    // even if they read the same.
    EXPECT_EQ(options.glutArguments, want);
    // The count leaves out the closing null: seven entries, six arguments.
    EXPECT_EQ(options.glutArgumentCount(), 6);
}

// The smallest case: argv[0] is kept even when there is nothing else to pass on, and the null
// still follows it.
TEST(ParseOptionsGlut, PlainCommandLeavesOnlyArgvZeroForGlut) {
    CommandLine line({});
    const Options options = line.parse(nullptr);
    EXPECT_EQ(options.glutArguments, (std::vector<char*>{line.word(0), nullptr}));
    EXPECT_EQ(options.glutArgumentCount(), 1);
}

TEST(ParseOptionsGlut, GlutValuesAreNotTakenForOurOptions) {
    // "-display --help" names a display called "--help"; it is not a request for help.
    CommandLine line({"-display", "--help"});
    const Options options = line.parse(nullptr);
    EXPECT_EQ(options.action, Action::play);
    // The program name, "-display" and its value, so both words were passed on and neither was
    // dropped as an option of the game.
    EXPECT_EQ(options.glutArgumentCount(), 3);
}

struct Answer {
    // Nothing here means that the command line asks for play, so there is no code to exit with
    // yet.
    std::optional<int> exitCode;
    std::string out;
    std::string err;
};

// Parses a line and answers it, collecting what a user would see. The CommandLine is a named local
// so that its words outlive the options made from them, and the texts are copied out only after
// the call has written everything.
Answer answer(std::vector<std::string> arguments, const char* seedVariable = nullptr) {
    CommandLine line(std::move(arguments));
    std::ostringstream out;
    std::ostringstream err;
    Answer a;
    a.exitCode = answerWithoutPlaying(line.parse(seedVariable), out, err);
    a.out = out.str();
    a.err = err.str();
    return a;
}

TEST(AnswerWithoutPlaying, HelpListsTheOptionsOnStandardOutputAndSucceeds) {
    const Answer a = answer({"--help"});
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.err, "");
    // With a start position of 0, rfind can match only at the very beginning, so this checks how
    // the text starts without searching the rest of it.
    EXPECT_EQ(a.out.rfind("Usage: chutewise [OPTION]...\n", 0), 0u) << a.out;
    for (const char* part :
         {"--help", "--version", "--seed N", "--mode MODE", "rush", "--replay FILE",
          "--check-replay FILE", "CHUTEWISE_SEED", "-display"}) {
        EXPECT_NE(a.out.find(part), std::string::npos) << part;
    }
    // Fits a terminal of 80 columns.
    std::istringstream lines(a.out);
    std::string row;
    // getline drops the newline, so the size is the row's own length and a row of exactly 80
    // characters passes.
    while (std::getline(lines, row)) {
        EXPECT_LE(row.size(), 80u) << row;
    }
}

// The output is compared whole, so an extra line or a missing newline fails too.
TEST(AnswerWithoutPlaying, VersionIsTheProjectVersion) {
    const Answer a = answer({"--version"});
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.out, std::string("chutewise ") + CHUTEWISE_VERSION + "\n");
    EXPECT_EQ(a.err, "");
}

TEST(AnswerWithoutPlaying, RefusalGivesTheReasonAndAPointerToHelpWithCodeTwo) {
    struct RefusalCase {
        std::vector<std::string> arguments;
        const char* variable;
        const char* reason;
    };
    // These reasons are complete, unlike the pieces in the tables above, because the whole error
    // text is built from them.
    const RefusalCase cases[] = {
        {{"--bogus"}, nullptr, "unknown option '--bogus'"},
        {{"extra"}, nullptr, "unexpected argument 'extra'"},
        {{"--seed"}, nullptr, "option '--seed' needs a value"},
        {{"--seed", "x"}, nullptr, "invalid seed 'x': a whole number from 0 to 4294967295"},
        {{}, "x", "invalid CHUTEWISE_SEED 'x': a whole number from 0 to 4294967295"},
        {{"--mode", "hard"}, nullptr, "invalid mode 'hard': classic or rush"},
    };
    for (const RefusalCase& c : cases) {
        const Answer a = answer(c.arguments, c.variable);
        // Code 2 marks a refused command line; a replay that can't be checked gives 1, as a later
        // test shows.
        EXPECT_EQ(a.exitCode, 2) << c.reason;
        EXPECT_EQ(a.out, "");
        // For {"extra"} this is "chutewise: unexpected argument 'extra'", then the line that
        // points to the help.
        EXPECT_EQ(a.err, std::string("chutewise: ") + c.reason +
                             "\nTry 'chutewise --help' for more information.\n");
    }
}

// The second name starts with a dash and holds a space, yet is taken as it stands: the word after
// "--check-replay" is its value, whatever it looks like. Only the parsing is tested, so neither
// file has to exist.
TEST(AnswerWithoutPlaying, ReplayOptionsNameTheirFile) {
    CommandLine watch({"--replay=games/last.replay"});
    EXPECT_EQ(watch.parse(nullptr).replayFile, "games/last.replay");
    CommandLine check({"--check-replay", "-odd name"});
    EXPECT_EQ(check.parse(nullptr).replayFile, "-odd name");
}

// The whole check is the replay check's; here only that its line and code come out as said.
TEST(AnswerWithoutPlaying, CheckReplayGivesOneLineOnStandardOutputAndItsCode) {
    // A path that should not exist on any machine, so the result does not depend on the files
    // around the test.
    const Answer a = answer({"--check-replay", "/nonexistent/x.replay"});
    EXPECT_EQ(a.exitCode, 1);
    EXPECT_EQ(a.out, "/nonexistent/x.replay: can't be checked: no such file\n");
    EXPECT_EQ(a.err, "");
}

TEST(AnswerWithoutPlaying, PlayWritesNothing) {
    const Answer a = answer({"--seed", "9"});
    // Must be empty rather than 0, since 0 would mean that the program had finished successfully.
    EXPECT_FALSE(a.exitCode.has_value());
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, "");
}

}  // namespace
