// The saved-settings text: what is read as settings, what is refused, and the round trip.
#include "core/save_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Found by gtest through argument-dependent lookup: SaveData lives in the global namespace.
void PrintTo(const SaveData& d, std::ostream* out) {
    *out << "{best " << d.best << ", muted " << d.muted << ", at 75 " << d.bestAt75 << ", at 50 "
         << d.bestAt50 << ", music " << d.musicVolume << ", effects " << d.effectsVolume
         << ", speed " << d.speed << ", mode " << d.mode << ", keys";
    // Key codes are held as ints, so a failing test shows numbers: a key set to 'i' prints as 105.
    for (const int key : d.keys) {
        *out << " " << key;
    }
    *out << "}";
}

namespace {

// One text and all that parseSaveData should make of it. The Settings, Version1 and Version2
// tables share this type and the single test body below.
struct ParseCase {
    const char* name;
    std::string text;
    // For an accepted text this is the whole expected SaveData, compared with ==, so a row that
    // names one changed setting also checks that the others kept their defaults.
    std::optional<SaveData> expected;  // nothing: refused
    // The keys whose values fell back, compared in order: BothRefused expects best and then muted,
    // as they stand in its text. The empty default lets a row with no refused setting leave this
    // out.
    std::vector<std::string> refusedKeys = {};
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseSaveDataTest : public ::testing::TestWithParam<ParseCase> {};

// Each row is checked on three results: the settings, the reason for a refusal of the whole text,
// and the list of single settings that were refused. The last two are separate, since one bad
// value does not make the whole text fail.
TEST_P(ParseSaveDataTest, ReadsOnlyTheExactFormat) {
    const ParseCase& c = GetParam();
    std::string problem;
    std::vector<RefusedSetting> refused;
    const std::optional<SaveData> data = parseSaveData(c.text, &problem, &refused);
    // This has to be an ASSERT: if the text were accepted where a refusal was expected, going on
    // would dereference an empty c.expected further down.
    ASSERT_EQ(data.has_value(), c.expected.has_value()) << "problem: " << problem;
    std::vector<std::string> refusedKeys;
    // The keys are gathered for an exact comparison, while the reason only has to be there, so its
    // wording can change without touching the tables.
    for (const RefusedSetting& setting : refused) {
        refusedKeys.push_back(setting.key);
        EXPECT_NE(setting.why, "") << "a refused setting says why";
    }
    // This runs for refused texts too. Those rows leave refusedKeys empty, so a text that is
    // refused whole must not report single settings as well.
    EXPECT_EQ(refusedKeys, c.refusedKeys);
    if (data) {
        EXPECT_EQ(*data, *c.expected);
        // The problem stays empty even when some setting fell back. SpeedZero, for one, yields a
        // SaveData and names game_speed in the refused list, but has no overall problem.
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem, "") << "a refusal says why";
    }
}

// Takes the array itself so that zero bytes inside a literal survive. Built from a plain pointer,
// ZeroByteInside would stop after "best=3" and be refused for its missing final newline, without
// the zero byte ever being tried.
template <std::size_t N>
std::string bytes(const char (&text)[N]) {
    // N counts the zero that ends the literal, so N - 1 drops that one and keeps the rest: the
    // 27-byte array of ZeroByteInside becomes a string of 26.
    return std::string(text, N - 1);
}

// Builds the expected result for texts with unknown keys. The others argument is the exact text of
// those lines in file order, each with its newline, because otherLines is compared as one string.
SaveData withOthers(int best, bool muted, std::string others) {
    SaveData data{best, muted};
    data.otherLines = std::move(others);
    return data;
}

// The defaults with one change made by edit.
template <typename Edit>
SaveData changed(Edit edit) {
    // Starting from the defaults means that edit names only what a row changes, and the rows need
    // no update when the default of some other setting moves.
    SaveData data;
    edit(data);
    return data;
}

// Both texts are longer than kMaxSaveBytes: this one by a single byte, kPadded by the 25 bytes of
// its three opening lines. Those lines would be accepted by themselves, so kPadded shows that a
// good beginning does not save a text that is too long.
const std::string kBig(kMaxSaveBytes + 1, 'x');
const std::string kPadded = "version=2\nbest=1\nmuted=0\n" + std::string(kMaxSaveBytes, '\n');

// The settings beyond the best and the mute: each read alone, each refused alone.
INSTANTIATE_TEST_SUITE_P(
    Settings, ParseSaveDataTest,
    ::testing::Values(
        ParseCase{
            "EverySetting",
            "version=2\nbest=1\nmuted=0\nbest_at_75=7\nbest_at_50=9\nmusic_volume=0\n"
            "effects_volume=4\ngame_speed=50\ngame_mode=1\nkey_up=105\nkey_down=107\nkey_left=106\n"
            "key_right=108\nkey_switch=115\nkey_pause=32\nkey_mute=259\n"
            "key_full_screen=262\n",
            changed([](SaveData& d) {
                d.best = 1;
                d.bestAt75 = 7;
                d.bestAt50 = 9;
                d.musicVolume = 0;
                d.effectsVolume = 4;
                // The accepted speeds are separate steps, not a range: 50 and 75 are read, while
                // the rows below have 60, 0 and 200 refused and the default kept.
                d.speed = 50;
                d.mode = 1;
                // The order of the array is up, down, left, right, switch, pause, mute, full
                // screen. Printable keys are stored as their character codes, so key_up=105 gives
                // 'i' and key_pause=32 gives the space; key_mute=259 and key_full_screen=262 must
                // come out as kKeyF1 + 2 and kKeyF1 + 5.
                d.keys = {'i', 'k', 'j', 'l', 's', ' ', kKeyF1 + 2, kKeyF1 + 5};
            })},
        ParseCase{"Speed75", "version=2\ngame_speed=75\n",
                  changed([](SaveData& d) { d.speed = 75; })},
        ParseCase{"SpeedBetweenTheSteps",
                  "version=2\ngame_speed=60\nmusic_volume=3\n",
                  changed([](SaveData& d) { d.musicVolume = 3; }),
                  {"game_speed"}},
        ParseCase{"SpeedTooFast", "version=2\ngame_speed=200\n", SaveData{}, {"game_speed"}},
        ParseCase{"SpeedZero", "version=2\ngame_speed=0\n", SaveData{}, {"game_speed"}},
        ParseCase{"ModeRush", "version=2\ngame_mode=1\n", changed([](SaveData& d) { d.mode = 1; })},
        ParseCase{"ModeNoSuch",
                  "version=2\ngame_mode=2\ngame_speed=75\n",
                  changed([](SaveData& d) { d.speed = 75; }),
                  {"game_mode"}},
        ParseCase{"ModeWord", "version=2\ngame_mode=rush\n", SaveData{}, {"game_mode"}},
        ParseCase{
            "ModeSigned", "version=2\ngame_mode=-1\nmuted=1\n", SaveData{0, true}, {"game_mode"}},
        ParseCase{"VolumeEleven",
                  "version=2\nmusic_volume=11\neffects_volume=2\n",
                  changed([](SaveData& d) { d.effectsVolume = 2; }),
                  {"music_volume"}},
        ParseCase{"VolumeWord", "version=2\neffects_volume=loud\n", SaveData{}, {"effects_volume"}},
        ParseCase{"BestAtSpeedTooLarge",
                  "version=2\nbest_at_50=1000000000\nbest_at_75=3\n",
                  changed([](SaveData& d) { d.bestAt75 = 3; }),
                  {"best_at_50"}},
        ParseCase{"KeyEscape", "version=2\nkey_up=27\n", SaveData{}, {"key_up"}},
        ParseCase{"KeyEnter", "version=2\nkey_switch=13\n", SaveData{}, {"key_switch"}},
        ParseCase{"KeyArrow", "version=2\nkey_pause=357\n", SaveData{}, {"key_pause"}},
        ParseCase{"KeyCapital", "version=2\nkey_mute=77\n", SaveData{}, {"key_mute"}},
        ParseCase{"KeyNoSuchSpecial", "version=2\nkey_mute=300\n", SaveData{}, {"key_mute"}},
        ParseCase{"KeyLetterWord", "version=2\nkey_mute=m\n", SaveData{}, {"key_mute"}},
        // Two actions on one key: the later one gives it up.
        ParseCase{"KeyTakenByAnEarlierAction",
                  "version=2\nkey_up=105\nkey_pause=105\n",
                  changed([](SaveData& d) { d.keys[0] = 'i'; }),
                  {"key_pause"}},
        // Its own default is taken too (down's 's' went to up): every key goes back.
        ParseCase{"KeyTakenAndItsDefaultToo",
                  "version=2\nkey_up=115\nkey_down=115\n",
                  SaveData{},
                  {"key_down"}},
        ParseCase{"KeysSwappedAreFine", "version=2\nkey_up=115\nkey_down=119\n",
                  changed([](SaveData& d) { d.keys[0] = 's', d.keys[1] = 'w'; })}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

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

// Version 2 separates two kinds of fault. A bad value after a known key costs that setting alone,
// whereas a broken form, such as a repeated key, a blank line, a capital in a key or a missing
// last newline, refuses the text. A well-formed line with an unknown key is no fault: it goes to
// otherLines, so "speed=75" is kept there and leaves the real speed setting, game_speed,
// untouched.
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

// Equality can hold only for values the format can carry, so the samples stay in range and give no
// key to two actions. Clamping has its own test below.
TEST(SaveDataTest, WhatIsFormattedReadsBackTheSame) {
    for (const SaveData& data :
         {SaveData{0, false}, SaveData{1, true}, SaveData{99999, false},
          SaveData{kMaxSavedBest, true}, withOthers(4, true, "speed=50\nbest.50=7\n"),
          changed([](SaveData& d) {
              d.bestAt50 = 8;
              d.effectsVolume = 0;
              d.speed = 50;
              d.mode = 1;
              // The eight keys must all differ. If two actions shared one, the parser would refuse
              // the later of them and the comparison would fail, as in KeyTakenByAnEarlierAction.
              d.keys = {kKeyF1, kKeyF1 + 1, 'z', 'x', kKeyInsert, kKeyPageUp, '1', '/'};
          })}) {
        const std::string text = formatSaveData(data);
        // The parser refuses anything longer than kMaxSaveBytes, so a longer text would lose every
        // setting on the next read.
        EXPECT_LE(text.size(), kMaxSaveBytes);
        const std::optional<SaveData> back = parseSaveData(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, data);
    }
}

// Compares whole strings, so the order of the lines and the choice of which ones to write are part
// of what is fixed here. The version, best and muted lines appear even when they hold defaults.
TEST(SaveDataTest, TheFormattedTextIsTheDocumentedOne) {
    EXPECT_EQ(formatSaveData(SaveData{12, false}), "version=2\nbest=12\nmuted=0\n");
    // Settings the player has changed are written; the others are left to their defaults.
    EXPECT_EQ(formatSaveData(changed([](SaveData& d) {
                  // The edits are deliberately not in the order of the output: speed is set first
                  // here, yet game_speed comes after best_at_75 and music_volume in the text.
                  d.speed = 75;
                  d.bestAt75 = 4;
                  d.musicVolume = 3;
                  d.mode = 1;
                  // Index 6 is the mute action, and 'n' has the code 110, hence key_mute=110. The
                  // other seven keys still have their defaults and get no line.
                  d.keys[6] = 'n';
              })),
              "version=2\nbest=0\nmuted=0\nbest_at_75=4\nmusic_volume=3\ngame_speed=75\n"
              "game_mode=1\nkey_mute=110\n");
    // Unknown lines are copied as they are and placed after the known ones.
    EXPECT_EQ(formatSaveData(withOthers(0, true, "speed=75\n")),
              "version=2\nbest=0\nmuted=1\nspeed=75\n");
}

// The version belongs to the text and not to the settings read from it, so an old file moves to
// the new format simply by being read and written again.
TEST(SaveDataTest, AVersion1TextIsWrittenBackAsVersion2WithTheSameSettings) {
    const std::optional<SaveData> old = parseSaveData("version=1\nbest=17\nmuted=1\n");
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(formatSaveData(*old), "version=2\nbest=17\nmuted=1\n");
}

TEST(SaveDataTest, ValuesOutsideTheRangeAreClampedSoTheFileStaysReadable) {
    EXPECT_EQ(parseSaveData(formatSaveData(SaveData{-3, false}))->best, 0);
    // The largest best the parser takes is 999999999. Had 2000000000 been written as it is, it
    // would have been refused on reading and come back as 0, so getting the maximum proves that it
    // was clamped while writing.
    EXPECT_EQ(parseSaveData(formatSaveData(SaveData{2000000000, false}))->best, kMaxSavedBest);
    std::vector<RefusedSetting> refused;
    const std::optional<SaveData> back = parseSaveData(formatSaveData(changed([](SaveData& d) {
                                                           d.speed = 60;
                                                           // The two bad values are handled differently. A
                                                           // volume of 14 has a nearest allowed value and is
                                                           // written as kLoudest; a speed of 60 lies between
                                                           // two steps, so its line is left out and reading
                                                           // supplies the default.
                                                           d.musicVolume = 14;
                                                       })),
                                                       nullptr, &refused);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->speed, kFullSpeed) << "a speed between the steps is not written";
    EXPECT_EQ(back->musicVolume, kLoudest);
    // This is what shows that 60 was never written: a game_speed=60 line would also have read back
    // as kFullSpeed, but would have put game_speed in this list.
    EXPECT_TRUE(refused.empty());
}

// Unknown lines grown to the limit: raising the best must not make a file that reads back as
// damaged, so the lines that no longer fit are the ones left out.
TEST(SaveDataTest, TheTextNeverOutgrowsTheLimit) {
    std::string others;
    // The counter makes every key different (k0, k1, k2 and so on), which is needed because a
    // repeated unknown key refuses the whole text.
    for (int i = 0; others.size() < kMaxSaveBytes - 40; ++i) {
        others += "k" + std::to_string(i) + "=1\n";
    }
    const std::string read = "version=2\nbest=0\nmuted=0\n" + others;
    // rfind gives the last newline at or before index 4000, and the + 1 keeps it, so at most 4001
    // bytes remain and they end with a whole line. A cut in the middle of a line would be refused
    // for its missing final newline.
    const std::optional<SaveData> small = parseSaveData(read.substr(0, read.rfind('\n', 4000) + 1));
    ASSERT_TRUE(small.has_value());
    SaveData raised = *small;
    // The number grows from one digit to nine, so the head of the text gets eight bytes longer in
    // front of the same unknown lines.
    raised.best = kMaxSavedBest;
    const std::string text = formatSaveData(raised);
    EXPECT_LE(text.size(), kMaxSaveBytes);
    const std::optional<SaveData> back = parseSaveData(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->best, kMaxSavedBest);
    // Checks that what came back is a beginning of what was there before: lines may be missing
    // from the end, but none from the middle, and none may be altered or reordered.
    EXPECT_EQ(small->otherLines.compare(0, back->otherLines.size(), back->otherLines), 0)
        << "the first lines are kept as they were";
}

// Each known key has a fallback inside its range, which is also what SaveData starts with.
TEST(SaveDataTest, EveryKnownKeyFallsBackInsideItsRange) {
    for (const SaveKey& key : saveKeys()) {
        EXPECT_LE(key.min, key.fallback) << key.name;
        EXPECT_LE(key.fallback, key.max) << key.name;
        // Ties the fallback in the key table to the initial value in SaveData. They are written in
        // two places, and a setting left out of the text must end up the same as one that was
        // refused.
        EXPECT_EQ(key.get(SaveData{}), key.fallback) << key.name;
        // The allows function is optional, so the null test has to come first to keep a null
        // pointer from being called.
        EXPECT_TRUE(key.allows == nullptr || key.allows(key.fallback)) << key.name;
    }
}

TEST(SaveDataTest, ProblemMayBeLeftOut) {
    // The text is one that gets refused, because that is the path with a reason to report and here
    // there is nowhere to put it.
    EXPECT_FALSE(parseSaveData("garbage").has_value());
}

}  // namespace
