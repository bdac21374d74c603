// The game's own pictures as the game decodes them: bins that a player who sees no colour, or
// sees it differently, still tells apart, and the menu panel and its highlight bar ready to
// carry dark text.
#include <IL/il.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "render/picture_decoder.h"

namespace {

struct Rgba8 {
    uint8_t r, g, b, a;
};

// A decoded picture, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    bool alpha = false;
    std::vector<Rgba8> pixels;

    const Rgba8& at(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

Picture load(const std::string& path) {
    initDevIL();
    std::string problem;
    const auto decoded = readPicture(path.c_str(), kMaxPictureSide, problem);
    Picture picture;
    if (!decoded || !decoded->ok()) {
        return picture;
    }
    decoded->bind();
    picture.width = static_cast<int>(decoded->width());
    picture.height = static_cast<int>(decoded->height());
    const ILint format = ilGetInteger(IL_IMAGE_FORMAT);
    picture.alpha = format == IL_RGBA || format == IL_BGRA;
    picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    ilCopyPixels(0, 0, 0, decoded->width(), decoded->height(), 1, IL_RGBA, IL_UNSIGNED_BYTE,
                 picture.pixels.data());
    if (ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_LOWER_LEFT) {
        const std::ptrdiff_t row = picture.width;
        for (std::ptrdiff_t y = 0; y < picture.height / 2; ++y) {
            const auto top = picture.pixels.begin() + y * row;
            std::swap_ranges(top, top + row,
                             picture.pixels.begin() + (picture.height - 1 - y) * row);
        }
    }
    return picture;
}

// ---- Colour: sRGB bytes to CIE L*, as seen in grey or through a colour-vision simulation.

using Matrix = std::array<std::array<double, 3>, 3>;

// How a picture is looked at: each pixel's linear RGB goes through `simulation` (when given)
// before its lightness is taken.
struct View {
    const char* name;
    bool simulated;
    Matrix simulation;
};

// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

void PrintTo(const View& view, std::ostream* os) {
    *os << view.name;
}

const View kViews[] = {
    {"Grey", false, {}},
    {"Protanopia", true, kProtanopia},
    {"Deuteranopia", true, kDeuteranopia},
    {"Tritanopia", true, kTritanopia},
};

double linear(uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance Y (0..1) of a pixel as the view sees it.
double luminance(const Rgba8& p, const View& view) {
    std::array<double, 3> rgb = {linear(p.r), linear(p.g), linear(p.b)};
    if (view.simulated) {
        std::array<double, 3> seen{};
        for (size_t i = 0; i < 3; ++i) {
            for (size_t j = 0; j < 3; ++j) {
                seen[i] += view.simulation[i][j] * rgb[j];
            }
            seen[i] = std::clamp(seen[i], 0.0, 1.0);
        }
        rgb = seen;
    }
    return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

double lightness(double y) {
    const double f = y > 216.0 / 24389.0 ? std::cbrt(y) : (24389.0 / 27.0 * y + 16.0) / 116.0;
    return 116.0 * f - 16.0;
}

// ---- Regions given in logical units, for pictures stretched over a logical rectangle.

struct Region {
    double x0, y0, x1, y1;  // logical, y up
};

// The L* of every pixel whose centre lies in `r`, for a picture spread over `frame`.
std::vector<double> lightnessesIn(const Picture& picture, const Region& frame, const Region& r,
                                  const View& view) {
    std::vector<double> values;
    const double perX = picture.width / (frame.x1 - frame.x0);
    const double perY = picture.height / (frame.y1 - frame.y0);
    for (int py = 0; py < picture.height; ++py) {
        const double y = frame.y1 - (py + 0.5) / perY;
        if (y < r.y0 || y > r.y1) {
            continue;
        }
        for (int px = 0; px < picture.width; ++px) {
            const double x = frame.x0 + (px + 0.5) / perX;
            if (x >= r.x0 && x <= r.x1) {
                values.push_back(lightness(luminance(picture.at(px, py), view)));
            }
        }
    }
    return values;
}

double mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (const double v : values) {
        sum += v;
    }
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// Earth mover's distance between two sets of L* values: how far, on average, one face's tones
// must move to become the other's. For two plain faces it is the difference of their L*; it
// also counts a face split into light and dark stripes as far from a plain one of the same
// mean.
double tonesApart(std::vector<double> a, std::vector<double> b) {
    constexpr int kSteps = 1000;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    double sum = 0.0;
    for (int i = 0; i < kSteps; ++i) {
        const double q = (i + 0.5) / kSteps;
        const double va = a[static_cast<size_t>(q * static_cast<double>(a.size()))];
        const double vb = b[static_cast<size_t>(q * static_cast<double>(b.size()))];
        sum += std::fabs(va - vb);
    }
    return sum / kSteps;
}

// How far apart two surfaces' tones must be, in L*, to be told apart at a glance.
constexpr double kToldApart = 15.0;

// ---- The bins' fronts in fg.png.

// fg.png covers the 800 by 800 logical square centred on the origin.
constexpr Region kScreenSquare = {-400, -400, 400, 400};
// What a player sees of each bin's front between its posts, from under the brass rim down to
// the counter plate; the plates look alike on purpose and carry the counters, so they are left
// out. Bin k spans x 200k - 300 to 200k - 100.
constexpr double kFaceTop = -230.0;
constexpr double kFaceBottom = -257.0;
constexpr double kFaceHalfWidth = 90.0;

const Picture& foreground() {
    static const Picture picture = load("./img/fg.png");
    return picture;
}

class BinFacesTest : public ::testing::TestWithParam<View> {};

TEST_P(BinFacesTest, EveryTwoFacesDifferClearlyInTone) {
    const Picture& fg = foreground();
    ASSERT_EQ(fg.width, 1024);
    ASSERT_EQ(fg.height, 1024);
    std::vector<std::vector<double>> faces;
    for (int kind = 0; kind < 3; ++kind) {
        const double centre = 200.0 * kind - 200.0;
        const Region face = {centre - kFaceHalfWidth, kFaceBottom, centre + kFaceHalfWidth,
                             kFaceTop};
        faces.push_back(lightnessesIn(fg, kScreenSquare, face, GetParam()));
        ASSERT_FALSE(faces.back().empty());
    }
    std::ostringstream means;
    for (const auto& face : faces) {
        means << " " << mean(face);
    }
    for (size_t a = 0; a < 3; ++a) {
        for (size_t b = a + 1; b < 3; ++b) {
            EXPECT_GE(tonesApart(faces[a], faces[b]), kToldApart)
                << "bins " << a << " and " << b << "; mean L* of the faces:" << means.str();
        }
    }
}

// The bins are opaque where they are measured, so nothing behind them changes what is seen.
TEST(BinFaces, AreOpaque) {
    const Picture& fg = foreground();
    ASSERT_TRUE(fg.alpha);
    for (int py = 0; py < fg.height; ++py) {
        const double y = 400.0 - (py + 0.5) * 800.0 / fg.height;
        if (y < kFaceBottom || y > kFaceTop) {
            continue;
        }
        for (int px = 0; px < fg.width; ++px) {
            const double x = (px + 0.5) * 800.0 / fg.width - 400.0;
            if (x > -300 && x < 300) {
                ASSERT_EQ(fg.at(px, py).a, 255) << "pixel " << px << ", " << py;
            }
        }
    }
}

// ---- The menu's panel and the bar behind its chosen line.

struct Overlay {
    const char* name;
    const char* file;
    int width;
    int height;
    Region frame;  // the logical rectangle the picture is made for
    Region text;   // where its text goes
};

void PrintTo(const Overlay& overlay, std::ostream* os) {
    *os << overlay.name;
}

const Overlay kPanel = {"Panel", "./img/panel.png",      512,
                        512,     {-200, -200, 200, 200}, {-150, -150, 150, 150}};
const Overlay kHighlight = {"Highlight", "./img/highlight.png", 512,
                            64,          {-160, -20, 160, 20},  {-128, -10, 128, 10}};

class OverlayTest : public ::testing::TestWithParam<Overlay> {};

// A clear edge all round: the texture repeats, so an opaque edge would bleed into the opposite
// one, and the soft shadow would end in a hard line.
TEST_P(OverlayTest, HasItsSizeAndAClearEdge) {
    const Overlay& o = GetParam();
    const Picture picture = load(o.file);
    ASSERT_EQ(picture.width, o.width);
    ASSERT_EQ(picture.height, o.height);
    ASSERT_TRUE(picture.alpha);
    int shown = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool edge = x == 0 || y == 0 || x == picture.width - 1 || y == picture.height - 1;
            shown += edge && picture.at(x, y).a != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(shown, 0) << "pixels on the edge that are not clear";
}

// Black text keeps a contrast of at least 7 to 1 everywhere it may go: the lightest shade
// of dark text needs the background's luminance at 0.30 or more.
TEST_P(OverlayTest, TakesDarkTextEverywhereTheTextGoes) {
    const Overlay& o = GetParam();
    const Picture picture = load(o.file);
    ASSERT_EQ(picture.width, o.width);
    const double perX = picture.width / (o.frame.x1 - o.frame.x0);
    const double perY = picture.height / (o.frame.y1 - o.frame.y0);
    int checked = 0;
    for (int py = 0; py < picture.height; ++py) {
        const double y = o.frame.y1 - (py + 0.5) / perY;
        for (int px = 0; px < picture.width; ++px) {
            const double x = o.frame.x0 + (px + 0.5) / perX;
            if (x < o.text.x0 || x > o.text.x1 || y < o.text.y0 || y > o.text.y1) {
                continue;
            }
            const Rgba8& p = picture.at(px, py);
            ASSERT_EQ(p.a, 255) << "pixel " << px << ", " << py;
            const double contrast = (luminance(p, kViews[0]) + 0.05) / 0.05;
            ASSERT_GE(contrast, 7.0) << "pixel " << px << ", " << py;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Menu, OverlayTest, ::testing::Values(kPanel, kHighlight),
                         [](const ::testing::TestParamInfo<Overlay>& info) {
                             return std::string(info.param.name);
                         });

class HighlightTest : public ::testing::TestWithParam<View> {};

// The chosen line stands out from the others by lightness alone.
TEST_P(HighlightTest, DiffersClearlyFromThePaper) {
    const Picture panel = load(kPanel.file);
    const Picture bar = load(kHighlight.file);
    ASSERT_EQ(panel.width, kPanel.width);
    ASSERT_EQ(bar.width, kHighlight.width);
    const std::vector<double> paper = lightnessesIn(panel, kPanel.frame, kPanel.text, GetParam());
    const std::vector<double> chosen =
        lightnessesIn(bar, kHighlight.frame, kHighlight.text, GetParam());
    EXPECT_GE(tonesApart(paper, chosen), kToldApart)
        << "mean L* of the paper " << mean(paper) << ", of the bar " << mean(chosen);
}

INSTANTIATE_TEST_SUITE_P(Views, BinFacesTest, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<View>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Views, HighlightTest, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<View>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
