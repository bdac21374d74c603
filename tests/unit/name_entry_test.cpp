// Typing a name: the name offered replaced or edited, keys at a cursor, Backspace, the bound
// on its length, and the pad's letter picker.
#include "modes/name_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/score_tables.h"

namespace {

// One input to the entry, either a typed character or a pad action. Kind tells which of the two
// other fields counts; the test body never reads the other one.
struct Step {
    enum Kind { key, action } kind;
    unsigned char keyCode;
    Action act;
};

// The action here is only filler to complete the aggregate, so kChoose is not sent to the entry.
Step k(unsigned char c) {
    return {Step::key, c, Action::kChoose};
}
Step a(Action act) {
    return {Step::action, 0, act};
}

// The steps run in order on an entry built from start; text and cursor are what must be left after
// the last one.
struct EntryCase {
    const char* name;
    std::string start;
    std::vector<Step> steps;
    std::string text;
    std::size_t cursor;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EntryCase; a failure then shows the case's name.
void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.name;
}

class NameEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(NameEntryTest, EditsAsThePlayerExpects) {
    const EntryCase& c = GetParam();
    NameEntry entry(c.start);
    for (const Step& step : c.steps) {
        if (step.kind == Step::key) {
            entry.key(step.keyCode);
        } else {
            // A true result would mean the typing has ended, so no case may list kChoose among its
            // steps.
            EXPECT_FALSE(entry.action(step.act));
        }
    }
    EXPECT_EQ(entry.text(), c.text);
    EXPECT_EQ(entry.cursor(), c.cursor);
    // A name of exactly the limit is allowed: fifteen letters take P as the sixteenth, and Q is
    // dropped.
    EXPECT_LE(entry.text().size(), kMaxScoreNameLength);
}

// The first printable key replaces the offered name, unless an edit or a move came first: after
// kRight on "Al" the cursor is still 2, yet 'e' gives "Ale". Picking at the end adds a letter and
// leaves the cursor on it, so Down turns "Al" into "AlA" at 2. Case names become test names, so
// they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Edits, NameEntryTest,
    ::testing::Values(
        EntryCase{"StartsCleanWithTheCursorAtTheEnd", " Al=ice\t", {}, "Alice", 5},
        EntryCase{"TheFirstLetterReplacesTheNameOffered", "Al", {k('E'), k('d')}, "Ed", 2},
        EntryCase{"TypesAtTheEndAfterAnEdit", "Ali", {k(8), k('e'), k('x')}, "Alex", 4},
        EntryCase{"TypesAtTheEndAfterAMove", "Al", {a(Action::kRight), k('e')}, "Ale", 3},
        EntryCase{"AControlKeyLeavesTheNameOffered", "Al", {k('\t'), k('x')}, "x", 1},
        EntryCase{"TypesAtTheEndOfAnEmptyStart", "", {k('A'), k('l')}, "Al", 2},
        EntryCase{"BackspaceAndDelete", "Alex", {k(8), k(127)}, "Al", 2},
        EntryCase{"BackspaceAtTheStartDoesNothing", "", {k(8)}, "", 0},
        EntryCase{"NoControlOrEquals", "A", {k('\t'), k('='), k(27), k(200)}, "A", 1},
        EntryCase{"StopsAtTheLongestName",
                  "ABCDEFGHIJKLMNO",
                  {a(Action::kRight), k('P'), k('Q')},
                  "ABCDEFGHIJKLMNOP",
                  16},
        EntryCase{"TypesAtTheCursor", "Ale", {a(Action::kLeft), k('i')}, "Alie", 3},
        EntryCase{"CursorStaysInside",
                  "Al",
                  {a(Action::kLeft), a(Action::kLeft), a(Action::kLeft), a(Action::kRight),
                   a(Action::kRight), a(Action::kRight)},
                  "Al",
                  2},
        EntryCase{"DownAtTheEndAddsTheFirstLetter", "Al", {a(Action::kDown)}, "AlA", 2},
        EntryCase{"UpAtTheEndAddsTheLastLetter", "Al", {a(Action::kUp)}, "Al.", 2},
        EntryCase{"PickerRunsRound", "A", {a(Action::kLeft), a(Action::kUp)}, ".", 0},
        EntryCase{"PickerGoesOnFromALetter", "Zed", {a(Action::kLeft), a(Action::kDown)}, "Zee", 2},
        EntryCase{"PickerTakesAnyLetterFromTheStart",
                  "a~",
                  {a(Action::kLeft), a(Action::kDown)},
                  "aA",
                  1},
        EntryCase{"NoPickedLetterPastTheLongestName",
                  "ABCDEFGHIJKLMNOP",
                  {a(Action::kDown)},
                  "ABCDEFGHIJKLMNOP",
                  16}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

// The same entry takes the later actions too, so kBack and kPause are checked after kChoose has
// already returned true.
TEST(NameEntry, ChooseEndsTheTypingAndOtherActionsDoNot) {
    NameEntry entry("Al");
    EXPECT_TRUE(entry.action(Action::kChoose));
    EXPECT_FALSE(entry.action(Action::kBack));
    EXPECT_FALSE(entry.action(Action::kPause));
    EXPECT_EQ(entry.text(), "Al");
}

}  // namespace
