// The replay file's text: what is written reads back the same, and anything else (cut short,
// from another format, with a bad field or a wrong count) is refused with its line and why.
#include "core/replay_data.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Replay sample() {
    Replay replay;
    replay.header.gameVersion = "1.2.3";
    replay.header.mode = "classic";
    replay.header.speed = "2";
    // The largest 32-bit seed, so that SeedTooLarge can go past the range by adding one.
    replay.header.seed = 4294967295u;
    replay.header.date = "2027-01-04T06:30:00Z";
    replay.header.name = "Zoë O'Neil";
    // Negative seconds are allowed. The frames below run at -5, -4 and 7: the first may equal the
    // start, and none may be earlier than what came before it.
    replay.header.startSecond = -5;
    replay.events.push_back(frameEvent(1.0f / 60.0f, -5, 0xdeadbeefu));
    ReplayEvent ramp;
    ramp.kind = ReplayEvent::Kind::ramp;
    ramp.ramp = 39;
    replay.events.push_back(ramp);
    ReplayEvent pause;
    pause.kind = ReplayEvent::Kind::pause;
    replay.events.push_back(pause);
    ReplayEvent resume;
    resume.kind = ReplayEvent::Kind::resume;
    replay.events.push_back(resume);
    replay.events.push_back(frameEvent(0.0f, -4, 0u));
    replay.events.push_back(frameEvent(0.03f, 7, 1u));
    // The first number is the count of frames, not of events: three of the six events are frames.
    // The last one begins with a zero digit, so the text has to keep all 16 hex digits.
    replay.end = {3, 12, -1, 4, 0x0123456789abcdefull};
    return replay;
}

TEST(ReplayText, ReadsBackAsWritten) {
    const Replay replay = sample();
    const std::string text = formatReplay(replay);
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // opening lines as a prefix. The frame time is written as the bits of its float: 1/60 is
    // 3c888889, which reads back without any decimal rounding.
    EXPECT_EQ(text.rfind("chutewise replay 1\ngame 1.2.3\nmode classic\nspeed 2\n"
                         "seed 4294967295\ndate 2027-01-04T06:30:00Z\nname Zoë O'Neil\n"
                         "start -5\nf 3c888889 -5 deadbeef\nr 39\np\nu\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("\nend 3 12 -1 4 0123456789abcdef\n"), std::string::npos);
    std::string problem;
    const std::optional<Replay> back = parseReplay(text, &problem);
    ASSERT_TRUE(back.has_value()) << problem;
    EXPECT_EQ(*back, replay);
    EXPECT_EQ(frameSeconds(back->events[0]), 1.0f / 60.0f);
}

TEST(ReplayText, AnEmptyNameAndNoEventsReadBack) {
    Replay replay = sample();
    replay.header.name.clear();
    replay.events.clear();
    // With the events gone, the end line must count no frames, or the parser would refuse the text
    // for a wrong count.
    replay.end.frames = 0;
    const std::string text = formatReplay(replay);
    // An empty name leaves the bare word, with no space after it, and its line is still there.
    EXPECT_NE(text.find("\nname\n"), std::string::npos);
    const std::optional<Replay> back = parseReplay(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, replay);
}

// One way to spoil a good text. The function is a plain pointer, so the lambdas in the table
// cannot capture anything.
struct Damage {
    const char* name;
    std::string (*apply)(const std::string& text);
    const char* problem;  // the refusal, as said
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

// Changes the first match only. When nothing matches, the text comes back whole, parses, and fails
// the test that expected a refusal, so a pattern that no longer fits the sample does not go
// unnoticed.
std::string replaceOnce(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class DamagedReplay : public ::testing::TestWithParam<Damage> {};

// The message is compared in full, so rewording a refusal in the parser means changing the table
// as well.
TEST_P(DamagedReplay, IsRefusedWithItsLineAndWhy) {
    const std::string text = GetParam().apply(formatReplay(sample()));
    std::string problem;
    EXPECT_FALSE(parseReplay(text, &problem).has_value());
    EXPECT_EQ(problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedReplay,
    ::testing::Values(
        Damage{"Empty", [](const std::string&) { return std::string(); }, "not a chutewise replay"},
        Damage{"SomethingElse", [](const std::string&) { return std::string("best=3\n"); },
               "not a chutewise replay"},
        Damage{"NewerFormat",
               [](const std::string& t) { return replaceOnce(t, "replay 1\n", "replay 2\n"); },
               "replay format 2, this game reads format 1"},
        Damage{"NoFormat",
               [](const std::string& t) { return replaceOnce(t, "replay 1\n", "replay\n"); },
               "line 1: no format version"},
        Damage{"HeaderOnly", [](const std::string& t) { return t.substr(0, t.find("f 3c")); },
               "line 8: no end line: cut short"},
        Damage{"CutInAHeaderLine",
               [](const std::string& t) { return t.substr(0, t.find("mode") + 3); },
               "line 3: ends before its mode line"},
        Damage{"CutInTheLastLine", [](const std::string& t) { return t.substr(0, t.size() - 3); },
               "line 15: last line cut short"},
        Damage{"HeaderOutOfOrder",
               [](const std::string& t) {
                   // Swaps two header lines in two steps. The X keeps the second replacement from
                   // matching the line that the first has just written.
                   return replaceOnce(replaceOnce(t, "mode classic", "speed X"), "speed 2",
                                      "mode classic");
               },
               "line 3: expected the mode line"},
        Damage{"ModeWithASpace",
               [](const std::string& t) { return replaceOnce(t, "mode classic", "mode cl assic"); },
               "line 3: bad mode"},
        Damage{"SeedTooLarge",
               [](const std::string& t) {
                   return replaceOnce(t, "seed 4294967295", "seed 4294967296");
               },
               "line 5: bad seed"},
        Damage{"SeedSigned",
               [](const std::string& t) { return replaceOnce(t, "seed 4294967295", "seed +1"); },
               "line 5: bad seed"},
        Damage{"DateShape",
               [](const std::string& t) { return replaceOnce(t, "06:30:00Z", "06:30Z"); },
               "line 6: bad date"},
        Damage{"NameWithATab",
               [](const std::string& t) { return replaceOnce(t, "Zoë O'Neil", "Zoë\tO'Neil"); },
               "line 7: bad name"},
        Damage{
            "NameTooLong",
            [](const std::string& t) { return replaceOnce(t, "Zoë O'Neil", std::string(65, 'n')); },
            "line 7: bad name"},
        Damage{"StartNotANumber",
               [](const std::string& t) { return replaceOnce(t, "start -5", "start -"); },
               "line 8: bad start"},
        Damage{"FrameTimeUpperCase",
               [](const std::string& t) { return replaceOnce(t, "3c888889", "3C888889"); },
               "line 9: bad frame"},
        Damage{"FrameTimeNotANumber",
               [](const std::string& t) { return replaceOnce(t, "3c888889", "7fc00000"); },
               "line 9: frame time out of range"},
        Damage{"FrameTimeNegative",
               [](const std::string& t) { return replaceOnce(t, "3c888889", "bc888889"); },
               "line 9: frame time out of range"},
        Damage{"FrameTimeHuge",
               [](const std::string& t) { return replaceOnce(t, "3c888889", "7f7fffff"); },
               "line 9: frame time out of range"},
        Damage{"FrameMissingItsState",
               [](const std::string& t) { return replaceOnce(t, " deadbeef", ""); },
               "line 9: bad frame"},
        Damage{"FrameWithTwoSpaces",
               [](const std::string& t) { return replaceOnce(t, "-5 deadbeef", "-5  deadbeef"); },
               "line 9: bad frame"},
        Damage{
            "TimeGoesBack",
            [](const std::string& t) { return replaceOnce(t, "f 3c888889 -5", "f 3c888889 -6"); },
            "line 9: game time goes back"},
        Damage{"RampTooFar",
               [](const std::string& t) { return replaceOnce(t, "r 39\n", "r 1000\n"); },
               "line 10: bad ramp switch"},
        Damage{"PausedTwice", [](const std::string& t) { return replaceOnce(t, "u\n", "p\n"); },
               "line 12: paused twice"},
        Damage{"ResumedFirst", [](const std::string& t) { return replaceOnce(t, "p\n", "u\n"); },
               "line 11: resumed while not paused"},
        Damage{"UnknownRecord", [](const std::string& t) { return replaceOnce(t, "p\n", "x\n"); },
               "line 11: unknown record"},
        Damage{"CarriageReturns",
               [](const std::string& t) { return replaceOnce(t, "r 39\n", "r 39\r\n"); },
               "line 10: bad ramp switch"},
        Damage{"EndCountsMoreFrames",
               [](const std::string& t) { return replaceOnce(t, "end 3 ", "end 4 "); },
               "line 15: the end line counts 4 frames, 3 are recorded"},
        Damage{"EndHashShort",
               [](const std::string&
                      t) { return replaceOnce(t, "0123456789abcdef", "0123456789abcde"); },
               "line 15: bad end line"},
        Damage{"MoreAfterTheEnd", [](const std::string& t) { return t + "p\n"; },
               "line 16: more after the end line"},
        Damage{"BytesAfterTheEnd", [](const std::string& t) { return t + "x"; },
               "line 16: more after the end line"},
        Damage{"NulInside",
               [](const std::string& t) { return replaceOnce(t, "r 39", std::string("r 3\0", 4)); },
               "line 10: bad ramp switch"},
        Damage{"TooManyRecords",
               [](const std::string& t) {
                   std::string many = t.substr(0, t.find("f 3c"));
                   for (std::size_t i = 0; i < kMaxReplayEvents / 2 + 1; ++i) {
                       many += "p\nu\n";
                   }
                   return many;
               },
               "line 1048585: more records than a replay holds"},
        Damage{"TooLarge",
               [](const std::string& t) { return t + std::string(kMaxReplayBytes, 'x'); },
               "too large"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bound counts bytes, not letters: "Zoë" takes four in UTF-8. A name of exactly the bound is
// still accepted.
TEST(ReplayName, HoldsPrintableTextAndUtf8OnlyUpToItsBound) {
    EXPECT_TRUE(isReplayName(""));
    EXPECT_TRUE(isReplayName("Ann-Marie 2"));
    EXPECT_TRUE(isReplayName("Zoë"));
    EXPECT_TRUE(isReplayName(std::string(kMaxReplayNameBytes, 'a')));
    EXPECT_FALSE(isReplayName(std::string(kMaxReplayNameBytes + 1, 'a')));
    EXPECT_FALSE(isReplayName("two\nlines"));
    // The length is given because a string built from the literal alone would end before the NUL
    // and be the valid name "nul".
    EXPECT_FALSE(isReplayName(std::string("nul\0", 4)));
    // DEL lies above the printable ASCII characters, so a check for codes below the space alone
    // would let it through.
    EXPECT_FALSE(isReplayName("del\x7f"));
}

}  // namespace
