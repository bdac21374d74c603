/*
 * Checks how TextSprite::formatText turns a printf-style format and its arguments into the
 * sprite's lines. Each formatting test builds a sprite without a font, formats into it and
 * compares the public lines vector with the expected pieces. One parameterized suite covers
 * splitting at newlines, another the cut after 1023 characters, where split supplies the expected
 * lines by applying the same rule on its own.
 */
#include "render/text_sprite.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Formatting needs no font and no OpenGL; the font pointer is only read by draw.
TextSprite makeSprite() {
    return TextSprite(nullptr);
}

// A newline ends a line rather than separating two: "word\n" gives one line, while "one\n\n" gives
// "one" and an empty line. Text after the last newline becomes a line only if there is some.
struct SplitCase {
    const char* name;
    const char* text;
    Lines expected;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the
// struct's raw bytes.
void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

class FormatTextSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FormatTextSplit, OneLinePerNewlineSeparatedPiece) {
    TextSprite sprite = makeSprite();
    sprite.formatText("%s", GetParam().text);
    EXPECT_EQ(sprite.lines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTextSplit,
    ::testing::Values(SplitCase{"TwoWords", "one\ntwo", {"one", "two"}},
                      SplitCase{"TrailingNewline", "word\n", {"word"}},
                      SplitCase{"LeadingNewline", "\nword", {"", "word"}},
                      SplitCase{"TwoInARow", "one\n\ntwo", {"one", "", "two"}},
                      SplitCase{"TwoTrailing", "one\n\n", {"one", ""}},
                      SplitCase{"LoneNewline", "\n", {""}}, SplitCase{"Empty", "", {}},
                      SplitCase{"NoNewline", "Sorted: 3", {"Sorted: 3"}},
                      SplitCase{"KeepsOtherWhitespace", " a\tb \r", {" a\tb \r"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(FormatText, UsesPrintfConventions) {
    TextSprite sprite = makeSprite();
    sprite.formatText("Lives: %d", 10);
    EXPECT_EQ(sprite.lines, Lines{"Lives: 10"});

    // The width pads 7 to "007", the left-justified "ab" gets two trailing spaces, and %% prints
    // one sign without using an argument.
    sprite.formatText("%03d|%-4s|%.2f|%x|%c|%%", 7, "ab", 0.5, 255, 'z');
    EXPECT_EQ(sprite.lines, Lines{"007|ab  |0.50|ff|z|%"});
}

TEST(FormatText, GameOverMessageMakesThreeLines) {
    TextSprite sprite = makeSprite();
    sprite.formatText("Game Over\nYou sorted %d\npieces of mail", 12);
    // The extra parentheses keep the macro from reading the commas between the braces as argument
    // separators.
    EXPECT_EQ(sprite.lines, (Lines{"Game Over", "You sorted 12", "pieces of mail"}));
}

TEST(FormatText, NullFormatLeavesNoText) {
    TextSprite sprite = makeSprite();
    // Two lines go in first, so the empty result proves that the null call cleared them.
    sprite.formatText("a\nb");
    // Called through a pointer, which carries no format checking: the null is the point.
    void (TextSprite::*const format)(const char*, ...) = &TextSprite::formatText;
    (sprite.*format)(nullptr);
    EXPECT_TRUE(sprite.lines.empty());
}

TEST(FormatText, SecondCallReplacesAllLines) {
    TextSprite sprite = makeSprite();
    sprite.formatText("a\nb\nc\nd");
    ASSERT_EQ(sprite.lines.size(), 4u);
    sprite.formatText("Lives: %d", 9);
    EXPECT_EQ(sprite.lines, Lines{"Lives: 9"});
    sprite.formatText("%s", "");
    EXPECT_TRUE(sprite.lines.empty());
}

TEST(FormatText, TextEndsAtAFormattedZero) {
    TextSprite sprite = makeSprite();
    // The %c writes a real zero byte after "ab", which ends the C string there, so "de", the
    // newline and "f" never reach the lines.
    sprite.formatText("ab%cde\nf", '\0');
    EXPECT_EQ(sprite.lines, Lines{"ab"});
}

// Repeats piece until the text is longer than the buffer, so the cut is exercised.
std::string repeated(const std::string& piece, std::size_t atLeast) {
    std::string text;
    // An empty piece would never lengthen the text and the loop would not end. Whole pieces are
    // added, so the result can overshoot: 11 characters and a minimum of 2000 give 182 pieces,
    // 2002 characters.
    while (text.size() < atLeast) {
        text += piece;
    }
    return text;
}

Lines split(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // After a trailing newline start equals the size, so no empty last line is added; an empty
    // text gives no lines for the same reason.
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

struct CutCase {
    const char* name;
    std::string piece;
};

void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.name;
}

class FormatTextCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(FormatTextCut, KeepsTheFirst1023CharactersNewlinesIncluded) {
    const std::string text = repeated(GetParam().piece, 2000);
    TextSprite sprite = makeSprite();
    sprite.formatText("%s", text.c_str());
    EXPECT_EQ(sprite.lines, split(text.substr(0, 1023)));
}

// The case without newlines gives a single line: 1023 = 146 * 7 + 1, so it ends in a lone "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTextCut,
    ::testing::Values(
        // 1023 = 102 * 10 + 3: the cut leaves a short last line "xxx".
        CutCase{"CutInsideALine", "xxxxxxxxx\n"},
        // 1023 = 93 * 11: the 1023rd character is a newline, so no empty line follows it.
        CutCase{"CutRightAfterANewline", "0123456789\n"}, CutCase{"OneLongLine", "abcdefg"}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST(FormatText, CutCountsFromTheFormattedOutput) {
    TextSprite sprite = makeSprite();
    const std::string tail(1020, 'y');
    sprite.formatText("%d\n%s", 12345, tail.c_str());
    // "12345\n" is 6 characters, leaving 1017 of the tail.
    ASSERT_EQ(sprite.lines.size(), 2u);
    EXPECT_EQ(sprite.lines[0], "12345");
    EXPECT_EQ(sprite.lines[1], std::string(1017, 'y'));
}

TEST(TextSprite, StartsEmptyWithSpriteDefaults) {
    const TextSprite sprite = makeSprite();
    EXPECT_TRUE(sprite.lines.empty());
    EXPECT_FLOAT_EQ(sprite.lineSpacing, 1.587f);
    EXPECT_EQ(sprite.texture, nullptr);
    EXPECT_FLOAT_EQ(sprite.scale.x, 1.0f);
    EXPECT_TRUE(sprite.blend);
}

}  // namespace
