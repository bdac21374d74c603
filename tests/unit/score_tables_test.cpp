// The scores text: what it accepts and refuses, how entries are ordered and ties broken, and
// inserting at the edges of a table.
#include "core/score_tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using ::testing::ElementsAre;

const ScoreTableKey kClassic{"classic", 100};

struct ParseCase {
    const char* name;
    std::string text;
    // An accepted text must also come back unchanged from formatScores, so it has to be written
    // here just as the formatter writes it.
    bool accepted;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

class ScoresParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ScoresParseTest, AcceptsOnlyWellFormedFilesAndSaysWhyNot) {
    std::string problem;
    const std::optional<ScoreTables> tables = parseScores(GetParam().text, &problem);
    EXPECT_EQ(tables.has_value(), GetParam().accepted) << problem;
    if (!tables) {
        // A refused text must come with a reason, which the store needs for its line to the
        // player.
        EXPECT_FALSE(problem.empty());
        return;
    }
    // Whatever is accepted is written back as the same text.
    EXPECT_EQ(formatScores(*tables), GetParam().text);
}

// The version that formatScores writes. A version 1 text can't stand among the accepted cases,
// because it comes back as version 2, so it has a test of its own.
const std::string kHead = "version=2\n";

// A line is table, speed and place, then count, date, seed, a further number, id and name, with
// '-' for an unknown value. Several cases sit just past a limit: seed 4294967295 is the largest
// 32-bit value and passes, one more is refused; an id of 65 characters and a name of 17 are each
// one too long. Places must start at 1 without gaps or repeats, and counts may not rise from one
// place to the next.
INSTANTIATE_TEST_SUITE_P(
    Files, ScoresParseTest,
    ::testing::Values(
        ParseCase{"Empty", "", false}, ParseCase{"VersionOnly", kHead, true},
        ParseCase{"OneEntry", kHead + "classic.100.1=57 2027-01-04 123 312 - Alice Smith\n", true},
        ParseCase{"UnknownValues", kHead + "classic.100.1=57 - - - - Earlier best\n", true},
        ParseCase{"TiesInOrder", kHead + "classic.100.1=5 - - - - A\nclassic.100.2=5 - - - - B\n",
                  true},
        ParseCase{"TablesApart", kHead + "classic.75.1=3 - - - - A\nrush.100.1=9 - - - - B\n",
                  true},
        ParseCase{"LastNameAndUnknownKeys",
                  kHead + "classic.100.1=5 - - - - A\nname=Al B\nreplay.last=x y\n", true},
        ParseCase{"Ids",
                  kHead + "classic.100.1=5 - - - classic-100-20270104-101500 A\n" +
                      "rush.100.1=3 - - - r_1.x B\n",
                  true},
        ParseCase{"IdHeldTwice", kHead + "classic.100.1=5 - - - x1 A\nrush.100.1=3 - - - x1 B\n",
                  false},
        ParseCase{"IdWithSlash", kHead + "classic.100.1=5 - - - a/b A\n", false},
        ParseCase{"IdStartsWithDot", kHead + "classic.100.1=5 - - - .x A\n", false},
        ParseCase{"IdTooLong", kHead + "classic.100.1=5 - - - " + std::string(65, 'x') + " A\n",
                  false},
        ParseCase{"LargestSeed", kHead + "classic.100.1=5 - 4294967295 - - A\n", true},
        ParseCase{"LaterVersion", "version=3\n", false},
        ParseCase{"VersionZero", "version=0\n", false}, ParseCase{"NotOurs", "best=3\n", false},
        ParseCase{"LastLineNotEnded", kHead + "classic.100.1=5 - - - - A", false},
        ParseCase{"PlaceGap", kHead + "classic.100.2=5 - - - - A\n", false},
        ParseCase{"PlaceTwice", kHead + "classic.100.1=5 - - - - A\nclassic.100.1=4 - - - - B\n",
                  false},
        ParseCase{"OutOfOrder", kHead + "classic.100.1=4 - - - - A\nclassic.100.2=5 - - - - B\n",
                  false},
        ParseCase{"NegativeCount", kHead + "classic.100.1=-4 - - - - A\n", false},
        ParseCase{"HugeCount", kHead + "classic.100.1=99999999999 - - - - A\n", false},
        ParseCase{"SeedTooLarge", kHead + "classic.100.1=5 - 4294967296 - - A\n", false},
        ParseCase{"BadDate", kHead + "classic.100.1=5 2027-13-01 - - - A\n", false},
        ParseCase{"ShortDate", kHead + "classic.100.1=5 2027-1-1 - - - A\n", false},
        ParseCase{"NoName", kHead + "classic.100.1=5 - - -\n", -false},
        ParseCase{"NameTooLong", kHead + "classic.100.1=5 - - - - ABCDEFGHIJKLMNOPQ\n", false},
        ParseCase{"NameWithEquals", kHead + "classic.100.1=5 - - - - a=b\n", false},
        ParseCase{"NameWithTab", kHead + "classic.100.1=5 - - - - a\tb\n", false},
        ParseCase{"NameWithEscape", kHead + "classic.100.1=5 - - - - a\x1b[2Jb\n", false},
        ParseCase{"NameNotAscii", kHead + "classic.100.1=5 - - - - Jos\xc3\xa9\n", false},
        ParseCase{"NameEndsInBlank", kHead + "classic.100.1=5 - - - - Al \n", false},
        ParseCase{"BadLastName", kHead + "name=\n", false},
        ParseCase{"CarriageReturn", kHead + "classic.100.1=5 - - - - A\r\n", false},
        ParseCase{"NulInside", kHead + std::string("classic.100.1=5 - - - - A\0B\n", 26), false},
        ParseCase{"TooLarge", kHead + std::string(kMaxScoresBytes, 'x') + "\n", false}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// A file from before ids reads, its entries without one, and is written back as the current
// version with '-' for each id.
TEST(ScoresParse, AnOlderFileWithoutIdsStillReads) {
    // In version 1 the name begins after the fourth value. Read by the newer layout, "Alice" would
    // become the id and "Smith" the name.
    const auto tables = parseScores("version=1\nclassic.100.1=57 2027-01-04 123 312 Alice Smith\n");
    ASSERT_TRUE(tables.has_value());
    const ScoreTable& table = tables->table(kClassic);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].name, "Alice Smith");
    EXPECT_EQ(table[0].id, "");
    EXPECT_EQ(formatScores(*tables),
              "version=2\nclassic.100.1=57 2027-01-04 123 312 - Alice Smith\n");
    // The old layout under the new version is refused: its name would be read as an id.
    EXPECT_FALSE(parseScores("version=2\nclassic.100.1=57 2027-01-04 123 312 Alice\n"));
}

// An eleventh place is no place of ours: such a line is kept as an unknown one.
TEST(ScoresParse, AKeyThatIsNoPlaceOfATableIsKeptAsUnknown) {
    // Two ways to miss: a place above ten, and a speed that is no number.
    const auto tables = parseScores("version=2\nclassic.100.11=5 - - - - A\nclassic.x.1=3\n");
    ASSERT_TRUE(tables.has_value());
    EXPECT_TRUE(tables->tables.empty());
    // The lines are kept as text in the order of the file, and neither makes a table.
    EXPECT_EQ(tables->otherLines, "classic.100.11=5 - - - - A\nclassic.x.1=3\n");
}

TEST(ScoresParse, ReadsEveryFieldOfAnEntry) {
    // Each value is different, so two fields swapped in reading would show.
    const auto tables =
        parseScores("version=2\nrush.50.1=57 2027-01-04 123 312 r-9 Alice Smith\nname=Al\n");
    ASSERT_TRUE(tables.has_value());
    EXPECT_EQ(tables->table({"rush", 50}),
              (ScoreTable{ScoreEntry{"Alice Smith", 57, "2027-01-04", 123u, 312, "r-9"}}));
    EXPECT_EQ(tables->lastName, "Al");
    EXPECT_EQ(tables->top({"rush", 50}), 57);
    // A table without entries has a top of 0, so callers need no separate check for it.
    EXPECT_EQ(tables->top(kClassic), 0);
}

struct NameCase {
    // The input as typed, with blanks and control characters; kept is what must remain of it.
    const char* typed;
    const char* kept;
};

TEST(ScoreNames, AreCleanedToPrintableTextOfBoundedLength) {
    // Unfit bytes are dropped one by one: of a colour sequence the escape goes and "[31m" stays,
    // and both bytes of an accented letter go. The length is then cut to 16. For "ABCDEFGHIJKLMNO
    // P" the cut leaves a blank at the end, which must go too and leaves 15, so trimming has to
    // follow the cut.
    const NameCase cases[] = {
        {"Alice", "Alice"},
        {"  Bob  ", "Bob"},
        {"a=b", "ab"},
        {"tab\there", "tabhere"},
        {"new\nline", "newline"},
        {"\x1b[31mred", "[31mred"},
        {"Jos\xc3\xa9", "Jos"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},
        {"ABCDEFGHIJKLMNO P", "ABCDEFGHIJKLMNO"},
        {"\t\n", ""},
    };
    for (const NameCase& c : cases) {
        const std::string kept = cleanScoreName(c.typed);
        EXPECT_EQ(kept, c.kept) << c.typed;
        // A cleaned name is either valid or empty, and empty is not a name, so a caller has just
        // that one case to handle.
        EXPECT_EQ(isScoreName(kept), !kept.empty()) << c.typed;
    }
}

// Nothing is sorted here: the counts must be given from the highest down, as a table keeps them.
// The names P1, P2 and so on follow the places.
ScoreTable tableOf(std::initializer_list<int> counts) {
    ScoreTable table;
    for (const int count : counts) {
        table.push_back(ScoreEntry{"P" + std::to_string(table.size() + 1), count, "", {}, {}, ""});
    }
    return table;
}

struct PlaceCase {
    const char* name;
    ScoreTable table;
    int count;
    // Counted from 0, so 9 is the tenth place; nullopt means the game doesn't get in.
    std::optional<std::size_t> place;
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class ScorePlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ScorePlaceTest, AGameGoesBelowEveryEqualOrBetterOneAndOnlyIntoTheTopTen) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(placeFor(c.table, c.count), c.place);
    ScoreTables tables;
    // Set directly and not through insertScore, so the starting table doesn't depend on the
    // function under test.
    tables.tables[kClassic] = c.table;
    // No other entry here has an id, so "new" is free and the entry goes in unchanged. With an id
    // already in use it would get a number, and the comparison below would fail.
    const ScoreEntry entry{"New", c.count, "2027-01-04", 1u, 10, "new"};
    // placeFor, asked before, and insertScore must agree on the place.
    EXPECT_EQ(insertScore(tables, kClassic, entry), c.place);
    const ScoreTable& after = tables.table(kClassic);
    EXPECT_LE(after.size(), kScoreTableSize);
    if (c.place) {
        EXPECT_EQ(after[*c.place], entry);
        // Three entries become four, while a full table stays at ten because its last entry drops
        // out.
        EXPECT_EQ(after.size(), std::min(c.table.size() + 1, kScoreTableSize));
    } else {
        // A game that doesn't get in must leave the table as it was.
        EXPECT_EQ(after, c.table);
    }
    for (std::size_t i = 1; i < after.size(); ++i) {
        EXPECT_GE(after[i - 1].count, after[i].count);
    }
}

// The place is the number of entries with an equal or higher count: a 5 into 9, 5, 5, 1 has three
// of them and gets place 3. A 2 into 10 down to 1 has nine, takes the last place and pushes out
// the 1, while a 1 would have ten and stays out. A count of 0 doesn't enter even an empty table.
INSTANTIATE_TEST_SUITE_P(
    Places, ScorePlaceTest,
    ::testing::Values(
        PlaceCase{"FirstIntoAnEmptyTable", {}, 3, 0},
        PlaceCase{"NothingSortedNeverEnters", {}, 0, std::nullopt},
        PlaceCase{"AboveAll", tableOf({9, 5, 1}), 10, 0},
        PlaceCase{"BetweenTwo", tableOf({9, 5, 1}), 6, 1},
        PlaceCase{"TieGoesBelow", tableOf({9, 5, 5, 1}), 5, 3},
        PlaceCase{"LastOfAShortTable", tableOf({9, 5}), 1, 2},
        PlaceCase{"TenthPlace", tableOf({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), 2, 9},
        PlaceCase{"AnEleventhNever", tableOf({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), 1, std::nullopt},
        PlaceCase{"TieWithTheTenthNever", tableOf({5, 5, 5, 5, 5, 5, 5, 5, 5, 5}), 5, std::nullopt},
        PlaceCase{"FirstOfAFullTableDropsTheTenth", tableOf({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), 11,
                  0}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST(ScoresFormat, ATableFilledPastTenKeepsItsBestTenInOrder) {
    ScoreTables tables;
    // Counts rise, so each new entry goes in at the top and from the eleventh on the lowest one
    // drops out. 1 to 5 are gone at the end, which leaves 15 down to 6.
    for (int count = 1; count <= 15; ++count) {
        insertScore(tables, kClassic,
                    ScoreEntry{"N" + std::to_string(count), count, "", {}, {}, ""});
    }
    // Going through the text shows that the order holds in the file as well.
    const auto back = parseScores(formatScores(tables));
    ASSERT_TRUE(back.has_value());
    const ScoreTable& table = back->table(kClassic);
    ASSERT_EQ(table.size(), kScoreTableSize);
    EXPECT_EQ(table.front().count, 15);
    EXPECT_EQ(table.back().count, 6);
}

// Two games may end in the same second with the same base id, in one table or two: each entry
// gets its own, within bounds, and the ids of every table come back.
TEST(ScoresInsert, AnIdAlreadyHeldAnywhereGetsANumberAdded) {
    ScoreTables tables;
    const ScoreTableKey rush{"rush", 100};
    // Already as long as an id may be, so a number can't simply be added to it.
    const std::string longId(kMaxScoreIdLength, 'x');
    insertScore(tables, kClassic, ScoreEntry{"A", 5, "", {}, {}, "g"});
    // Held in the other table, but ids are unique across tables, so this one becomes "g-2" and the
    // next "g-3".
    insertScore(tables, rush, ScoreEntry{"B", 7, "", {}, {}, "g"});
    insertScore(tables, kClassic, ScoreEntry{"C", 9, "", {}, {}, "g"});
    insertScore(tables, kClassic, ScoreEntry{"D", 1, "", {}, {}, longId});
    insertScore(tables, kClassic, ScoreEntry{"E", 1, "", {}, {}, longId});
    // Entries without an id are no duplicates of each other: neither gets a number, and scoreIds
    // leaves both out.
    insertScore(tables, kClassic, ScoreEntry{"F", 1, "", {}, {}, ""});
    insertScore(tables, kClassic, ScoreEntry{"G", 1, "", {}, {}, ""});
    // The last two characters make room for "-2", so the id keeps the greatest length allowed.
    const std::string cutId = longId.substr(0, kMaxScoreIdLength - 2) + "-2";
    // The order is by table and then by place: C with 9 stands above A with 5, the three kinds of
    // ties follow in the order they were inserted, and the rush table comes last.
    EXPECT_THAT(scoreIds(tables), ElementsAre("g-3", "g", longId, cutId, "g-2"));
    for (const std::string& id : scoreIds(tables)) {
        EXPECT_TRUE(isScoreId(id)) << id;
    }
    // The parser refuses an id held twice or too long, so reading the text back also shows that
    // the numbered ids are valid in a file.
    EXPECT_EQ(parseScores(formatScores(tables)), tables);
}

}  // namespace
