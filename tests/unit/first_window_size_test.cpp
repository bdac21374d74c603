// How large the window opens: from the work area, and from -geometry when it names a size.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "shell/first_window_size.h"
#include "shell/opening_window_size.h"
#include "shell/options.h"

namespace {

struct AreaCase {
    int areaWidth;
    int areaHeight;
    int width;
    int height;
};

// GoogleTest finds this operator through the parameter's namespace and prints a failing case as
// 1024x768 rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const AreaCase& c) {
    return out << c.areaWidth << "x" << c.areaHeight;
}

class FirstWindowSize : public ::testing::TestWithParam<AreaCase> {};

TEST_P(FirstWindowSize, IsTheLargestTenthOfTheFrameWithinFourFifthsOfTheArea) {
    const AreaCase& c = GetParam();
    const WindowSize size = firstWindowSize(c.areaWidth, c.areaHeight);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    // Cross-multiplied so that integer division cannot hide a remainder: 744 * 3 and 558 * 4 are
    // both 2232.
    EXPECT_EQ(size.width * 3, size.height * 4) << "always 4:3";
    // From 800 by 600 upwards the minimum size outranks the four-fifths limit; smaller areas need
    // only contain the window. An area such as 3 by 2 meets neither condition and is held to the
    // table alone.
    if (c.areaWidth >= 800 && c.areaHeight >= 600) {
        EXPECT_GE(size.width, 800);
        // A width of 800 is exempt because four fifths of an 800 by 600 area is only 640 wide.
        // Above it, 1100 by 825 just passes: 880 * 5 equals 1100 * 4.
        EXPECT_TRUE(size.width == 800 || size.width * 5 <= c.areaWidth * 4);
        EXPECT_TRUE(size.width == 800 || size.height * 5 <= c.areaHeight * 4);
    } else if (c.areaWidth >= 4 && c.areaHeight >= 3) {
        EXPECT_LE(size.width, c.areaWidth);
        EXPECT_LE(size.height, c.areaHeight);
    }
}

// Sizes grow in steps of 80 by 60. For 2560 by 1440, four fifths of the height is 1152, which
// holds 19 steps of 60, giving 1520 by 1140. Below 800 by 600 the step is 4 by 3: in 1024 by 560
// the height holds 186 of them, giving 744 by 558.
INSTANTIATE_TEST_SUITE_P(
    Areas, FirstWindowSize,
    ::testing::Values(
        // Big screens: the height is what holds the window back on wide ones.
        AreaCase{3840, 2160, 2240, 1680}, AreaCase{2560, 1440, 1520, 1140},
        AreaCase{1920, 1080, 1120, 840}, AreaCase{1920, 1200, 1280, 960},
        AreaCase{1280, 1024, 960, 720},
        // A panel takes its part first: 2160 less 48 holds 28 tenths no more.
        AreaCase{3840, 2112, 2240, 1680}, AreaCase{3840, 2099, 2160, 1620},
        // A tall screen turned on its side: the width holds it back.
        AreaCase{1080, 1920, 800, 600}, AreaCase{1600, 2560, 1280, 960},
        // 80 % of these is no larger than 800 by 600, or only a little: 800 by 600.
        AreaCase{1024, 768, 800, 600}, AreaCase{1280, 800, 800, 600}, AreaCase{1366, 768, 800, 600},
        AreaCase{800, 600, 800, 600}, AreaCase{1099, 1000, 800, 600}, AreaCase{1100, 825, 880, 660},
        // Smaller work areas: as large as fits them whole.
        AreaCase{1024, 560, 744, 558}, AreaCase{640, 480, 640, 480}, AreaCase{799, 600, 796, 597},
        // Not known, or no room for even 4 by 3: 800 by 600.
        AreaCase{3, 2, 800, 600}, AreaCase{0, 0, 800, 600}, AreaCase{-5, 900, 800, 600}));

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// With sized false, width and height are not compared and stand at 0.
struct GeometryCase {
    const char* name;
    std::vector<std::string> arguments;
    bool sized;
    int width;
    int height;
    bool place;
};

std::ostream& operator<<(std::ostream& out, const GeometryCase& c) {
    return out << c.name;
}

class Geometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(Geometry, NamesTheSizeAndPlaceItGives) {
    const GeometryCase& c = GetParam();
    std::vector<std::string> words = c.arguments;
    words.insert(words.begin(), "chutewise");
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        // These pointers lead into the strings of words, so words must not grow or shrink once
        // this loop has run.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const Options options = parseOptions(static_cast<int>(words.size()), argv.data(), nullptr);
    const GeometryRequest request = geometryRequest(options);
    // Fatal, since the comparisons below dereference the size.
    ASSERT_EQ(request.size.has_value(), c.sized);
    if (c.sized) {
        EXPECT_EQ(request.size->width, c.width);
        EXPECT_EQ(request.size->height, c.height);
        const WindowSize opening = openingWindowSize(options);
        EXPECT_EQ(opening.width, c.width);
        EXPECT_EQ(opening.height, c.height);
    }
    EXPECT_EQ(request.place, c.place);
}

// Size and place are independent: +30+40 sets the place alone. Where the option is repeated, the
// last value replaces the first, and 40000x30000 gives no size at all rather than a reduced one.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Geometry,
    ::testing::Values(
        GeometryCase{"None", {}, false, 0, 0, false},
        GeometryCase{"SizeOnly", {"-geometry", "1000x750"}, true, 1000, 750, false},
        GeometryCase{"SizeAndPlace", {"-geometry", "640x480+10-20"}, true, 640, 480, true},
        GeometryCase{"PlaceOnly", {"-geometry", "+30+40"}, false, 0, 0, true},
        GeometryCase{"LastOneCounts",
                     {"-geometry", "640x480", "-sync", "-geometry", "1024x768"},
                     true,
                     1024,
                     768,
                     false},
        GeometryCase{"WidthAlone", {"-geometry", "1000"}, false, 0, 0, false},
        GeometryCase{"ZeroSize", {"-geometry", "0x0"}, false, 0, 0, false},
        GeometryCase{"TooLargeForX", {"-geometry", "40000x30000"}, false, 0, 0, false},
        GeometryCase{"Garbage", {"-geometry", "big"}, false, 0, 0, false},
        GeometryCase{"AnotherOptionsValue", {"-display", "1000x750"}, false, 0, 0, false}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

}  // namespace
