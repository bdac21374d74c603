// The three counters under the field: their wording, the table's top in the middle, and that each
// stays inside its plate for any count a game can reach.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <string>
#include <vector>

#include "live_mode_test_support.h"
#include "modes/counter_plates.h"
#include "support/value_printers.h"

namespace {

using live_mode_test::addPiece;
using live_mode_test::frame;
using live_mode_test::linesOf;
using live_mode_test::LiveModeTest;
using ::testing::ElementsAre;
namespace plates = counter_plates;

class CountersTest : public LiveModeTest {};

TEST_F(CountersTest, TheSortedCounterReadsTheSameBeforeAndAfterTheFirstPiece) {
    EXPECT_THAT(linesOf(liveMode.sortedText.get()), ElementsAre("0 sorted"));
    addPiece(1, 0.0f, -260.0f);
    frame(kEnterSeconds);
    EXPECT_THAT(linesOf(liveMode.sortedText.get()), ElementsAre("1 sorted"));
}

// The top of this game's own table only: another mode's or speed's better score is not its.
TEST_F(CountersTest, TheMiddlePlateShowsTheTopOfItsTableAndFollowsAGameThatPassesIt) {
    EXPECT_THAT(linesOf(liveMode.bestText.get()), ElementsAre("Best: 0"));
    liveMode.leave(nullptr);
    scores.insert(classicFullSpeed(), ScoreEntry{"Ann", 2, "2027-01-01", 1u, 60, ""});
    scores.insert(scoreTableFor("rush", 100), ScoreEntry{"Bob", 50, "2027-01-01", 1u, 60, ""});
    scores.insert(scoreTableFor("classic", 50), ScoreEntry{"Cy", 40, "2027-01-01", 1u, 60, ""});
    liveMode.enter(nullptr);
    EXPECT_THAT(linesOf(liveMode.bestText.get()), ElementsAre("Best: 2"));

    for (int n = 1; n <= 3; ++n) {
        addPiece(1, 0.0f, -260.0f);
        frame(kEnterSeconds);
    }
    EXPECT_THAT(linesOf(liveMode.bestText.get()), ElementsAre("Best: 3"));
    EXPECT_EQ(scores.tables().top(classicFullSpeed()), 2) << "kept only when the game ends";
}

// Leftmost and rightmost logical x of the dark pixels in the counters' row, or {1, 0} when
// there are none. The field is cleared to white and only the text is drawn.
std::array<int, 2> inkSpan(TextSprite& text) {
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    text.draw();
    glFinish();
    constexpr int kTop = -240;
    constexpr int kBottom = -300;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(800 * (kTop - kBottom)) * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 300 + kBottom, 800, kTop - kBottom, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::array<int, 2> span{1, 0};
    bool any = false;
    for (int row = 0; row < kTop - kBottom; ++row) {
        for (int x = 0; x < 800; ++x) {
            if (rgb[static_cast<std::size_t>(row * 800 + x) * 3] < 128) {
                const int lx = x - 400;
                span = any ? std::array<int, 2>{std::min(span[0], lx), std::max(span[1], lx)}
                           : std::array<int, 2>{lx, lx};
                any = true;
            }
        }
    }
    return span;
}

struct CounterCase {
    const char* name;
    int value;
};

void PrintTo(const CounterCase& c, std::ostream* out) {
    *out << c.name;
}

class CounterFitTest : public CountersTest, public ::testing::WithParamInterface<CounterCase> {};

// Every counter, drawn, keeps its ink between the margins of its plate, centred on it.
TEST_P(CounterFitTest, EveryCounterFitsItsPlate) {
    const int value = GetParam().value;
    // Each counter reaches the value through the game's own rules.
    liveMode.sortedCount = value - 1;
    liveMode.lives = value + 1;
    addPiece(1, 0.0f, -260.0f);     // sorted: the count becomes value
    addPiece(1, -200.0f, -260.0f);  // lost: the lives become value
    frame(kEnterSeconds);
    ASSERT_EQ(liveMode.sortedCount, value);
    const bool extraLife = value % 4 == 0;
    ASSERT_EQ(liveMode.lives, extraLife ? value + 1 : value);
    ASSERT_THAT(linesOf(liveMode.sortedText.get()), ElementsAre(std::to_string(value) + " sorted"));
    ASSERT_THAT(linesOf(liveMode.bestText.get()), ElementsAre("Best: " + std::to_string(value)));

    const struct {
        const char* name;
        TextSprite* text;
        float centre;
    } counters[] = {{"sorted", liveMode.sortedText.get(), plates::kSortedCentre},
                    {"best", liveMode.bestText.get(), plates::kBestCentre},
                    {"lives", liveMode.livesText.get(), plates::kLivesCentre}};
    for (const auto& c : counters) {
        SCOPED_TRACE(c.name);
        const float left = c.centre - plates::kHalfWidth;
        const float right = c.centre + plates::kHalfWidth;
        // Measured: the advances of the text at its scale.
        EXPECT_GE(c.text->position.x, left + plates::kMargin - 0.01f);
        EXPECT_LE(c.text->position.x + c.text->width(), right - plates::kMargin + 0.01f);
        EXPECT_LE(c.text->scale.x, plates::kTextScale);
        // Drawn: where the glyphs' pixels actually land.
        const std::array<int, 2> ink = inkSpan(*c.text);
        ASSERT_LE(ink[0], ink[1]) << "nothing drawn";
        EXPECT_GT(ink[0], left);
        EXPECT_LT(ink[1], right);
        EXPECT_NEAR((ink[0] + ink[1]) / 2.0f, c.centre, 6.0f) << "centred on the plate";
    }
}

INSTANTIATE_TEST_SUITE_P(Values, CounterFitTest,
                         ::testing::Values(CounterCase{"One", 1}, CounterCase{"FourOhSix", 406},
                                           CounterCase{"FourDigits", 9999},
                                           CounterCase{"FiveNines", 99999},
                                           CounterCase{"SevenDigits", 1234567}),
                         [](const ::testing::TestParamInfo<CounterCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CountersTest, ShortCountsKeepTheUsualSizeAndAllShareOneBaseline) {
    for (TextSprite* text :
         {liveMode.sortedText.get(), liveMode.bestText.get(), liveMode.livesText.get()}) {
        EXPECT_EQ(text->scale.x, plates::kTextScale);
        EXPECT_EQ(text->position.y, plates::kTextY);
        EXPECT_EQ(text->font, liveMode.font.get());
        EXPECT_EQ(text->color, (Color4{0, 0, 0, 1}));
    }
}

}  // namespace
