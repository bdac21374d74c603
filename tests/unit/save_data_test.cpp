// The saved-settings text: what is read as settings, what is refused, and the round trip.
#include "core/save_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Found by gtest through argument-dependent lookup: SaveData lives in the global namespace.
void PrintTo(const SaveData& d, std::ostream* out) {
    *out << "{best " << d.best << ", muted " << d.muted << "}";
}

namespace {

struct ParseCase {
    const char* name;
    std::string text;
    std::optional<SaveData> expected;  // nothing: refused
    std::vector<std::string> refusedKeys = {};
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseSaveDataTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSaveDataTest, ReadsOnlyTheExactFormat) {
    const ParseCase& c = GetParam();
    std::string problem;
    std::vector<RefusedSetting> refused;
    const std::optional<SaveData> data = parseSaveData(c.text, &problem, &refused);
    ASSERT_EQ(data.has_value(), c.expected.has_value()) << "problem: " << problem;
    std::vector<std::string> refusedKeys;
    for (const RefusedSetting& setting : refused) {
        refusedKeys.push_back(setting.key);
        EXPECT_NE(setting.why, "") << "a refused setting says why";
    }
    EXPECT_EQ(refusedKeys, c.refusedKeys);
    if (data) {
        EXPECT_EQ(*data, *c.expected);
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem, "") << "a refusal says why";
    }
}

template <std::size_t N>
std::string bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

SaveData withOthers(int best, bool muted, std::string others) {
    SaveData data{best, muted};
    data.otherLines = std::move(others);
    return data;
}

const std::string kBig(kMaxSaveBytes + 1, 'x');
const std::string kPadded = "version=2\nbest=1\nmuted=0\n" + std::string(kMaxSaveBytes, '\n');

// The first format is read as it always was: exactly three lines, refused whole on any fault.
INSTANTIATE_TEST_SUITE_P(
    Version1, ParseSaveDataTest,
    ::testing::Values(
        ParseCase{"Fresh", "version=1\nbest=0\nmuted=0\n", SaveData{0, false}},
        ParseCase{"BestAndMuted", "version=1\nbest=412\nmuted=1\n", SaveData{412, true}},
        ParseCase{"LargestBest", "version=1\nbest=999999999\nmuted=0\n",
                  SaveData{999999999, false}},
        ParseCase{"NoFinalNewline", "version=1\nbest=3\nmuted=0", std::nullopt},
        ParseCase{"CarriageReturns", "version=1\r\nbest=3\r\nmuted=0\r\n", std::nullopt},
        ParseCase{"KeysSwapped", "version=1\nmuted=0\nbest=3\n", std::nullopt},
        ParseCase{"ExtraLine", "version=1\nbest=3\nmuted=0\nlevel=2\n", std::nullopt},
        ParseCase{"Negative", "version=1\nbest=-5\nmuted=0\n", std::nullopt},
        ParseCase{"TooLargeBest", "version=1\nbest=1000000000\nmuted=0\n", std::nullopt},
        ParseCase{"MutedTwo", "version=1\nbest=3\nmuted=2\n", std::nullopt}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Version2, ParseSaveDataTest,
    ::testing::Values(
        ParseCase{"Fresh", "version=2\nbest=0\nmuted=0\n", SaveData{0, false}},
        ParseCase{"BestAndMuted", "version=2\nbest=412\nmuted=1\n", SaveData{412, true}},
        ParseCase{"LargestBest", "version=2\nbest=999999999\nmuted=0\n",
                  SaveData{999999999, false}},
        ParseCase{"AnyOrder", "version=2\nmuted=1\nbest=3\n", SaveData{3, true}},
        ParseCase{"KeysLeftOutTakeTheirDefaults", "version=2\n", SaveData{0, false}},
        ParseCase{"UnknownKeysAreKeptInOrder", "version=2\nspeed=75\nbest=3\nkey.mute=m\nmuted=1\n",
                  withOthers(3, true, "speed=75\nkey.mute=m\n")},
        ParseCase{"UnknownValueMayBeAnyText", "version=2\nname=Ann B. = 1\n",
                  withOthers(0, false, "name=Ann B. = 1\n")},
        // A setting out of its range falls back alone; the rest of the file still counts.
        ParseCase{"MutedTwo", "version=2\nbest=3\nmuted=2\n", SaveData{3, false}, {"muted"}},
        ParseCase{"MutedWord", "version=2\nbest=3\nmuted=yes\n", SaveData{3, false}, {"muted"}},
        ParseCase{
            "TooLargeBest", "version=2\nbest=1000000000\nmuted=1\n", SaveData{0, true}, {"best"}},
        ParseCase{"HugeBest",
                  "version=2\nbest=99999999999999999999999\nmuted=1\n",
                  SaveData{0, true},
                  {"best"}},
        ParseCase{"Negative", "version=2\nbest=-5\nmuted=1\n", SaveData{0, true}, {"best"}},
        ParseCase{"Plus", "version=2\nbest=+5\nmuted=0\n", SaveData{}, {"best"}},
        ParseCase{"LeadingZero", "version=2\nbest=05\nmuted=0\n", SaveData{}, {"best"}},
        ParseCase{"EmptyBest", "version=2\nbest=\nmuted=0\n", SaveData{}, {"best"}},
        ParseCase{"HexBest", "version=2\nbest=0x10\nmuted=0\n", SaveData{}, {"best"}},
        ParseCase{"SpaceAfterValue", "version=2\nbest=3 \nmuted=0\n", SaveData{}, {"best"}},
        ParseCase{"BothRefused", "version=2\nbest=x\nmuted=9\n", SaveData{}, {"best", "muted"}},
        // What can't be read as a whole is refused whole.
        ParseCase{"Empty", "", std::nullopt},
        ParseCase{"NoVersion", "best=3\nmuted=0\n", std::nullopt},
        ParseCase{"NewerVersion", "version=3\nbest=3\nmuted=0\n", std::nullopt},
        ParseCase{"VersionZeroPadded", "version=02\nbest=3\n", std::nullopt},
        ParseCase{"NoFinalNewline", "version=2\nbest=3\nmuted=0", std::nullopt},
        ParseCase{"CarriageReturns", "version=2\r\nbest=3\r\nmuted=0\r\n", std::nullopt},
        ParseCase{"KeyTwice", "version=2\nbest=3\nbest=4\nmuted=0\n", std::nullopt},
        ParseCase{"UnknownKeyTwice", "version=2\nspeed=1\nspeed=1\n", std::nullopt},
        ParseCase{"VersionTwice", "version=2\nversion=2\n", std::nullopt},
        ParseCase{"TrailingBlankLine", "version=2\nbest=3\nmuted=0\n\n", std::nullopt},
        ParseCase{"LineWithoutEquals", "version=2\nbest 3\n", std::nullopt},
        ParseCase{"SpaceAroundEquals", "version=2\nbest = 3\nmuted=0\n", std::nullopt},
        ParseCase{"UpperCaseKey", "version=2\nBest=3\n", std::nullopt},
        ParseCase{"EmptyKey", "version=2\n=3\n", std::nullopt},
        ParseCase{"TabInValue", "version=2\nname=a\tb\n", std::nullopt},
        ParseCase{"ZeroByteInside", bytes("version=2\nbest=3\0\nmuted=0\n"), std::nullopt},
        ParseCase{"Binary", bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR"), std::nullopt},
        ParseCase{"Oversized", kBig, std::nullopt},
        ParseCase{"ValidButPadded", kPadded, std::nullopt}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(SaveDataTest, WhatIsFormattedReadsBackTheSame) {
    for (const SaveData& data :
         {SaveData{0, false}, SaveData{1, true}, SaveData{99999, false},
          SaveData{kMaxSavedBest, true}, withOthers(4, true, "speed=50\nbest.50=7\n")}) {
        const std::string text = formatSaveData(data);
        EXPECT_LE(text.size(), kMaxSaveBytes);
        const std::optional<SaveData> back = parseSaveData(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, data);
    }
}

TEST(SaveDataTest, TheFormattedTextIsTheDocumentedOne) {
    EXPECT_EQ(formatSaveData(SaveData{12, false}), "version=2\nbest=12\nmuted=0\n");
    EXPECT_EQ(formatSaveData(withOthers(0, true, "speed=75\n")),
              "version=2\nbest=0\nmuted=1\nspeed=75\n");
}

TEST(SaveDataTest, AVersion1TextIsWrittenBackAsVersion2WithTheSameSettings) {
    const std::optional<SaveData> old = parseSaveData("version=1\nbest=17\nmuted=1\n");
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(formatSaveData(*old), "version=2\nbest=17\nmuted=1\n");
}

TEST(SaveDataTest, ValuesOutsideTheRangeAreClampedSoTheFileStaysReadable) {
    EXPECT_EQ(parseSaveData(formatSaveData(SaveData{-3, false}))->best, 0);
    EXPECT_EQ(parseSaveData(formatSaveData(SaveData{2000000000, false}))->best, kMaxSavedBest);
}

// Unknown lines grown to the limit: raising the best must not make a file that reads back as
// damaged, so the lines that no longer fit are the ones left out.
TEST(SaveDataTest, TheTextNeverOutgrowsTheLimit) {
    std::string others;
    for (int i = 0; others.size() < kMaxSaveBytes - 40; ++i) {
        others += "k" + std::to_string(i) + "=1\n";
    }
    const std::string read = "version=2\nbest=0\nmuted=0\n" + others;
    const std::optional<SaveData> small = parseSaveData(read.substr(0, read.rfind('\n', 4000) + 1));
    ASSERT_TRUE(small.has_value());
    SaveData raised = *small;
    raised.best = kMaxSavedBest;
    const std::string text = formatSaveData(raised);
    EXPECT_LE(text.size(), kMaxSaveBytes);
    const std::optional<SaveData> back = parseSaveData(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->best, kMaxSavedBest);
    EXPECT_EQ(small->otherLines.compare(0, back->otherLines.size(), back->otherLines), 0)
        << "the first lines are kept as they were";
}

// Each known key has a fallback inside its range, which is also what SaveData starts with.
TEST(SaveDataTest, EveryKnownKeyFallsBackInsideItsRange) {
    for (const SaveKey& key : saveKeys()) {
        EXPECT_LE(key.min, key.fallback) << key.name;
        EXPECT_LE(key.fallback, key.max) << key.name;
        EXPECT_EQ(key.get(SaveData{}), key.fallback) << key.name;
    }
}

TEST(SaveDataTest, ProblemMayBeLeftOut) {
    EXPECT_FALSE(parseSaveData("garbage").has_value());
}

}  // namespace
