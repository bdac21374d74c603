// The saved-settings text: what is read as settings, what is refused, and the round trip.
#include "core/save_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

// Found by gtest through argument-dependent lookup: SaveData lives in the global namespace.
void PrintTo(const SaveData& d, std::ostream* out) {
    *out << "{best " << d.best << ", muted " << d.muted << "}";
}

namespace {

// One text and what the parser must make of it. The text is a std::string because some cases hold
// zero bytes.
struct ParseCase {
    const char* name;
    std::string text;
    std::optional<SaveData> expected;  // nothing: refused
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseSaveDataTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSaveDataTest, ReadsOnlyTheExactFormat) {
    const ParseCase& c = GetParam();
    // Starts empty, so the checks below can tell whether the parser wrote a reason: it must on a
    // refusal and must not on success.
    std::string problem;
    const std::optional<SaveData> data = parseSaveData(c.text, &problem);
    // An ASSERT, not an EXPECT: once it holds, data and c.expected are either both set or both
    // empty, so both can be read in the branch below.
    ASSERT_EQ(data.has_value(), c.expected.has_value()) << "problem: " << problem;
    if (data) {
        EXPECT_EQ(*data, *c.expected);
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem, "") << "a refusal says why";
    }
}

// Taking the array by reference keeps its length N, so a zero byte inside the text survives; a
// std::string made from a plain pointer would stop there. N - 1 drops the terminator: "a\0b" has N
// = 4 and gives 3 bytes.
template <std::size_t N>
std::string bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

// One byte over the size limit.
const std::string kBig(kMaxSaveBytes + 1, 'x');
// Begins with 25 bytes that would be valid alone, then adds kMaxSaveBytes newlines. The parser
// must refuse the whole text rather than accept its good beginning.
const std::string kPadded = "version=1\nbest=1\nmuted=0\n" + std::string(kMaxSaveBytes, '\n');

// The refused texts pin down that each setting has a single spelling: fixed key order, newline
// endings, no signs, spaces or leading zeros. The range ends between LargestBest, 999999999, and
// TooLargeBest, 1000000000. The names become part of the test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseSaveDataTest,
    ::testing::Values(
        ParseCase{"Fresh", "version=1\nbest=0\nmuted=0\n", SaveData{0, false}},
        ParseCase{"BestAndMuted", "version=1\nbest=412\nmuted=1\n", SaveData{412, true}},
        ParseCase{"LargestBest", "version=1\nbest=999999999\nmuted=0\n",
                  SaveData{999999999, false}},
        ParseCase{"Empty", "", std::nullopt},
        ParseCase{"NoFinalNewline", "version=1\nbest=3\nmuted=0", std::nullopt},
        ParseCase{"CarriageReturns", "version=1\r\nbest=3\r\nmuted=0\r\n", std::nullopt},
        ParseCase{"OtherVersion", "version=2\nbest=3\nmuted=0\n", std::nullopt},
        ParseCase{"NoVersion", "best=3\nmuted=0\n", std::nullopt},
        ParseCase{"KeysSwapped", "version=1\nmuted=0\nbest=3\n", std::nullopt},
        ParseCase{"KeyTwice", "version=1\nbest=3\nbest=4\nmuted=0\n", std::nullopt},
        ParseCase{"ExtraLine", "version=1\nbest=3\nmuted=0\nlevel=2\n", std::nullopt},
        ParseCase{"TrailingBlankLine", "version=1\nbest=3\nmuted=0\n\n", std::nullopt},
        ParseCase{"Negative", "version=1\nbest=-5\nmuted=0\n", std::nullopt},
        ParseCase{"Plus", "version=1\nbest=+5\nmuted=0\n", std::nullopt},
        ParseCase{"LeadingZero", "version=1\nbest=05\nmuted=0\n", std::nullopt},
        ParseCase{"EmptyBest", "version=1\nbest=\nmuted=0\n", std::nullopt},
        ParseCase{"TooLargeBest", "version=1\nbest=1000000000\nmuted=0\n", std::nullopt},
        ParseCase{"HugeBest", "version=1\nbest=99999999999999999999999\nmuted=0\n", std::nullopt},
        ParseCase{"HexBest", "version=1\nbest=0x10\nmuted=0\n", std::nullopt},
        ParseCase{"SpaceAfterValue", "version=1\nbest=3 \nmuted=0\n", std::nullopt},
        ParseCase{"SpaceAroundEquals", "version=1\nbest = 3\nmuted=0\n", std::nullopt},
        ParseCase{"MutedTwo", "version=1\nbest=3\nmuted=2\n", std::nullopt},
        ParseCase{"MutedWord", "version=1\nbest=3\nmuted=yes\n", std::nullopt},
        ParseCase{"ZeroByteInside", bytes("version=1\nbest=3\0\nmuted=0\n"), std::nullopt},
        ParseCase{"Binary", bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR"), std::nullopt},
        ParseCase{"Oversized", kBig, std::nullopt},
        ParseCase{"ValidButPadded", kPadded, std::nullopt}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(SaveDataTest, WhatIsFormattedReadsBackTheSame) {
    // Covers both values of muted and both ends of the range of best, 0 and kMaxSavedBest.
    for (const SaveData& data : {SaveData{0, false}, SaveData{1, true}, SaveData{99999, false},
                                 SaveData{kMaxSavedBest, true}}) {
        const std::string text = formatSaveData(data);
        // What is written must fit the size limit for reading, or the game could not load its own
        // file. With a best of nine digits the text has 10 + 15 + 8 = 33 bytes.
        EXPECT_LE(text.size(), kMaxSaveBytes);
        const std::optional<SaveData> back = parseSaveData(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, data);
    }
}

TEST(SaveDataTest, TheFormattedTextIsTheDocumentedOne) {
    // The parser accepts just this layout, so a change to the written text needs a matching change
    // there.
    EXPECT_EQ(formatSaveData(SaveData{12, false}), "version=1\nbest=12\nmuted=0\n");
    EXPECT_EQ(formatSaveData(SaveData{0, true}), "version=1\nbest=0\nmuted=1\n");
}

TEST(SaveDataTest, BestsOutsideTheRangeAreClampedSoTheFileStaysReadable) {
    // Written as it stands, -3 would give "best=-3", which the parser refuses, and the muted
    // setting would be lost along with it. Clamping costs only the bad number.
    EXPECT_EQ(parseSaveData(formatSaveData(SaveData{-3, false}))->best, 0);
    EXPECT_EQ(parseSaveData(formatSaveData(SaveData{2000000000, false}))->best, kMaxSavedBest);
}

TEST(SaveDataTest, ProblemMayBeLeftOut) {
    // The pointer for the reason is optional, so a refusal must work with nowhere to write it.
    EXPECT_FALSE(parseSaveData("garbage").has_value());
}

}  // namespace
