// The pad's ways: the stick's dead zone, the d-pad, and the repeat of a way held, with the
// times handed in, as the shell's clock would.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "shell/pad_direction.h"
#include "shell/pad_repeat.h"

// Feeds made-up readings to PadDirection and PadRepeat and checks which action, if any, comes out.
// PadDirection turns a stick position or four d-pad buttons into a single way; PadRepeat takes the
// way held at each reading and decides whether it makes a move now. Its answer depends on the
// readings before, so each table row gets a fresh PadRepeat and plays its readings in order. The
// printer for Action sits outside the unnamed namespace, where GoogleTest can find it, and its
// names are indexed by the enumerator's value, so they must keep the enum's order.
static void PrintTo(Action action, std::ostream* os) {
    static const char* const kNames[] = {"up",   "down",  "left", "right",      "choose",
                                         "back", "pause", "mute", "full screen"};
    *os << kNames[static_cast<int>(action)];
}

namespace {

constexpr int kFull = PadDirection::kAxisFull;

struct StickCase {
    const char* name;
    int x;
    // Negative is up, as SDL reports its sticks: -16500 gives up and 32767 gives down.
    int y;
    // Chooses the threshold. At 13000, about 40 % of a full lean, a stick already pointing goes on
    // pointing, while a resting one stays at rest; the gap keeps a stick near the edge from
    // flickering.
    bool wasPointing;
    std::optional<Action> way;
};

void PrintTo(const StickCase& c, std::ostream* os) {
    *os << c.name;
}

class StickTable : public ::testing::TestWithParam<StickCase> {};

// The lean is the distance from the centre, not the larger axis. At (12000, -12000) neither axis
// reaches half of 32767, about 16384, but the distance is about 16971, so the stick points.
TEST_P(StickTable, GivesTheWayOrNothing) {
    const StickCase& c = GetParam();
    EXPECT_EQ(PadDirection::ofStick(c.x, c.y, c.wasPointing), c.way);
}

// Half a lean is where a resting stick starts pointing; 35 % is where a pointing one stops.
INSTANTIATE_TEST_SUITE_P(
    Pad, StickTable,
    ::testing::Values(
        StickCase{"centre", 0, 0, false, std::nullopt},
        StickCase{"worn stick resting off centre", 9000, -7000, false, std::nullopt},
        StickCase{"just short of half a lean", 0, -16000, false, std::nullopt},
        StickCase{"half a lean up", 0, -16500, false, Action::kUp},
        StickCase{"full down", 0, 32767, false, Action::kDown},
        StickCase{"full left", -32768, 0, false, Action::kLeft},
        StickCase{"full right", kFull, 0, false, Action::kRight},
        StickCase{"mostly right, a little up", 30000, -12000, false, Action::kRight},
        StickCase{"mostly up, a little left", -12000, -30000, false, Action::kUp},
        StickCase{"exact diagonal counts up or down", 20000, 20000, false, Action::kDown},
        StickCase{"diagonal past half though neither axis is", 12000, -12000, false, Action::kUp},
        StickCase{"pointing one, back to 40 %, still points", 13000, 0, true, Action::kRight},
        StickCase{"resting one at 40 % does not", 13000, 0, false, std::nullopt},
        StickCase{"pointing one back under 35 % stops", 11000, 0, true, std::nullopt}),
    [](const ::testing::TestParamInfo<StickCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            // GoogleTest allows only letters, digits and underscores in these names, so "full
            // down" becomes "full_down". The cast is needed because isalnum is undefined for a
            // negative char.
            c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

TEST(PadDpad, OneButtonPointsAndOppositesCancel) {
    struct Case {
        bool up, down, left, right;
        std::optional<Action> way;
    };
    // Opposites cancel before up or down is preferred to left or right. With up, down and right
    // held, the first two drop out and right is left.
    const Case cases[] = {
        {false, false, false, false, std::nullopt},
        {true, false, false, false, Action::kUp},
        {false, true, false, false, Action::kDown},
        {false, false, true, false, Action::kLeft},
        {false, false, false, true, Action::kRight},
        // A diagonal on the d-pad counts as its up or down.
        {true, false, false, true, Action::kUp},
        {false, true, true, false, Action::kDown},
        {true, true, false, false, std::nullopt},
        {true, true, false, true, Action::kRight},
        {true, true, true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        // On failure the four buttons are printed as digits in the order up, down, left, right, so
        // 1101 is up, down and right.
        EXPECT_EQ(PadDirection::ofDpad(c.up, c.down, c.left, c.right), c.way)
            << c.up << c.down << c.left << c.right;
    }
}

// One reading: at this time (milliseconds), this is held, and this move is expected.
struct Reading {
    int64_t milliseconds;
    // What is held at this reading, not a press or a release; PadRepeat has to notice the changes
    // itself.
    std::optional<Action> held;
    std::optional<Action> move;
};

struct RepeatCase {
    const char* name;
    std::vector<Reading> readings;
    // Calls forget before the first reading, so that a way already held there counts as held from
    // before. Most rows leave it out and get false.
    bool forgetFirst = false;
};

void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << c.name;
}

class RepeatTable : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatTable, MovesAtTheRightReadings) {
    const RepeatCase& c = GetParam();
    // Shared by all readings of the row, since the pause and the pace are counted from earlier
    // ones.
    PadRepeat repeat;
    if (c.forgetFirst) {
        repeat.forget();
    }
    for (const Reading& r : c.readings) {
        // hold takes nanoseconds. In the steady row the reading at 1645 ms comes 5 ms after the
        // repeat due at 1640, yet the next is still expected at 1760, so a small delay doesn't
        // slow the pace. After a long gap, from 0 to 2000 ms, only one move comes, not the
        // fourteen that fell due.
        EXPECT_EQ(repeat.hold(r.held, r.milliseconds * 1'000'000), r.move)
            << "at " << r.milliseconds << " ms";
    }
}

// Typed as an optional so that it can stand for both nothing held and no move.
constexpr std::optional<Action> kNone = std::nullopt;
constexpr Action kUp = Action::kUp;
constexpr Action kLeft = Action::kLeft;

// The first repeat comes 400 ms after the first move, then one every 120 ms.
INSTANTIATE_TEST_SUITE_P(
    Pad, RepeatTable,
    ::testing::Values(
        RepeatCase{"nothing held moves nothing", {{0, kNone, kNone}, {1000, kNone, kNone}}},
        RepeatCase{"a tap moves once",
                   {{0, kNone, kNone}, {16, kUp, kUp}, {33, kUp, kNone}, {50, kNone, kNone}}},
        RepeatCase{"held: a pause, then a steady pace",
                   {{1000, kUp, kUp},
                    {1399, kUp, kNone},
                    {1400, kUp, kUp},
                    {1519, kUp, kNone},
                    {1520, kUp, kUp},
                    {1645, kUp, kUp},
                    {1760, kUp, kUp}}},
        RepeatCase{"a late reading moves once and the pace goes on from it",
                   {{0, kUp, kUp}, {2000, kUp, kUp}, {2010, kUp, kNone}, {2120, kUp, kUp}}},
        RepeatCase{"let go and held again starts over",
                   {{0, kUp, kUp},
                    {300, kNone, kNone},
                    {350, kUp, kUp},
                    {700, kUp, kNone},
                    {750, kUp, kUp}}},
        RepeatCase{"a new way moves at once and waits its own pause",
                   {{0, kUp, kUp},
                    {450, kUp, kUp},
                    {460, kLeft, kLeft},
                    {800, kLeft, kNone},
                    {860, kLeft, kLeft}}},
        RepeatCase{"forgotten while held: nothing until let go",
                   {{0, kUp, kNone}, {500, kUp, kNone}, {600, kNone, kNone}, {616, kUp, kUp}},
                   true},
        RepeatCase{"forgotten with nothing held: the next hold counts",
                   {{0, kNone, kNone}, {16, kLeft, kLeft}},
                   true}),
    [](const ::testing::TestParamInfo<RepeatCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            // Punctuation and spaces each become an underscore, so names that differ only in those
            // would clash.
            c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

TEST(PadRepeat, ForgettingMidHoldStopsTheRepeatUntilLetGo) {
    PadRepeat repeat;
    EXPECT_EQ(repeat.hold(Action::kDown, 0), Action::kDown);
    repeat.forget();
    // A full second is well past the 400 ms pause, so the silence here comes from forget and not
    // from waiting.
    EXPECT_EQ(repeat.hold(Action::kDown, 1'000'000'000), kNone);
    // Letting go makes no move itself, but it ends the forgotten hold, so the next press moves at
    // once.
    EXPECT_EQ(repeat.hold(kNone, 1'100'000'000), kNone);
    EXPECT_EQ(repeat.hold(Action::kDown, 1'200'000'000), Action::kDown);
}

}  // namespace
