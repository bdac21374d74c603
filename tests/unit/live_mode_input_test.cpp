#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>

#include "live_mode_test_support.h"
#include "modes/game_sounds.h"
#include "render/camera.h"
#include "render/texture_cache.h"
#include "support/gl_feedback.h"

namespace {

using live_mode_test::addPiece;
using live_mode_test::LiveModeTest;
using live_mode_test::Names;
using live_mode_test::PlayedSounds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

bool isWhite(const Color4& c) {
    return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f;
}

bool isHighlight(const Color4& c) {
    return c.r == 1.0f && c.g == 1.0f && c.b == 0.7f && c.a == 1.0f;
}

// Index of the one highlighted ramp, -1 for none, -2 when a ramp is neither colour or more
// than one is highlighted.
int highlightedRamp() {
    int found = -1;
    for (size_t i = 0; i < liveMode.ramps.size(); ++i) {
        const Color4& c = liveMode.ramps[i]->color;
        if (isHighlight(c)) {
            if (found != -1) {
                return -2;
            }
            found = static_cast<int>(i);
        } else if (!isWhite(c)) {
            return -2;
        }
    }
    return found;
}

std::string activeRamps() {
    std::string list;
    for (size_t i = 0; i < liveMode.ramps.size(); ++i) {
        if (liveMode.ramps[i]->active) {
            list += (list.empty() ? "" : ",") + std::to_string(i);
        }
    }
    return list;
}

struct CellCase {
    const char* name;
    int x;
    int y;
    int index;
};

void PrintTo(const CellCase& c, std::ostream* out) {
    *out << c.name;
}

class RampIndexAtTest : public ::testing::TestWithParam<CellCase> {};

// With no camera set, pixels are those of an 800 by 600 window: (x - 400, 300 - y).
TEST_P(RampIndexAtTest, MapsAWindowPixelToItsGridCell) {
    const CellCase& c = GetParam();
    EXPECT_EQ(LiveMode::rampIndexAt(pointerToLogical(c.x, c.y)), c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, RampIndexAtTest,
    ::testing::Values(
        CellCase{"WindowCentre", 400, 300, 20}, CellCase{"OnRamp20", 420, 317, 20},
        CellCase{"LeftEdgeOutside", 100, 300, -1}, CellCase{"LeftEdgeInside", 101, 300, 16},
        CellCase{"RightEdgeInside", 699, 300, 23}, CellCase{"RightEdgeOutside", 700, 300, -1},
        CellCase{"TopEdgeOutside", 400, 112, -1}, CellCase{"TopEdgeInside", 400, 113, 4},
        CellCase{"BottomRowFive", 400, 487, 36}, CellCase{"BottomEdgeOutside", 400, 488, -1},
        CellCase{"TopLeftCorner", 101, 113, 0}, CellCase{"BottomRightCorner", 699, 487, 39},
        CellCase{"LastPixelOfColumn4", 474, 300, 20}, CellCase{"FirstPixelOfColumn5", 475, 300, 21},
        CellCase{"LastPixelOfRow0", 400, 186, 4}, CellCase{"FirstPixelOfRow1", 400, 187, 12},
        CellCase{"FarOutside", -50, 900, -1}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return info.param.name; });

struct PickCase {
    const char* name;
    int x;
    int y;
    int ramp;  // -1: nothing is picked
};

void PrintTo(const PickCase& c, std::ostream* out) {
    *out << c.name;
}

class LiveModePickTest : public LiveModeTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(LiveModePickTest, PassiveMotionHighlightsOnlyThePickedRamp) {
    const PickCase& c = GetParam();
    // Leftovers of an earlier highlight, and a stray colour, are reset whatever is picked.
    liveMode.ramps[3]->color = Color4{1.0f, 1.0f, 0.7f, 1.0f};
    liveMode.ramps[38]->color = Color4{0.2f, 0.3f, 0.4f, 0.5f};
    liveMode.onPassiveMotion(c.x, c.y);
    EXPECT_EQ(highlightedRamp(), c.ramp);
    EXPECT_EQ(liveMode.highlightedRamp, c.ramp);
    EXPECT_EQ(liveMode.rampUnderPointer(c.x, c.y),
              c.ramp < 0 ? nullptr : liveMode.ramps[c.ramp].get());
}

TEST_P(LiveModePickTest, ReleaseSwitchesOnlyThePickedRampOnThenOff) {
    const PickCase& c = GetParam();
    PlayedSounds played;
    liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, c.x, c.y);
    if (c.ramp < 0) {
        EXPECT_EQ(activeRamps(), "");
        EXPECT_THAT(played.take(), IsEmpty());
        return;
    }
    EXPECT_EQ(activeRamps(), std::to_string(c.ramp));
    EXPECT_THAT(played.take(), ElementsAre(GameSound::kRampOut));
    liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, c.x, c.y);
    EXPECT_EQ(activeRamps(), "");
    EXPECT_THAT(played.take(), ElementsAre(GameSound::kRampIn));
}

// Ramp 20 runs from (-1, -38) to (76, 39), on the line y = x - 37: a pointer is on it while
// |x - y - 37| is below 15 * sqrt(2), about 21.2.
INSTANTIATE_TEST_SUITE_P(Pointer, LiveModePickTest,
                         ::testing::Values(PickCase{"WindowCentreIsTooFarFromRamp20", 400, 300, -1},
                                           PickCase{"OnRamp20", 420, 317, 20},
                                           PickCase{"Ramp20NearItsStart", 402, 335, 20},
                                           PickCase{"Ramp20NearItsEnd", 474, 263, 20},
                                           PickCase{"JustCloserThanThePickDistance", 420, 296, 20},
                                           PickCase{"JustFartherThanThePickDistance", 420, 295, -1},
                                           PickCase{"Ramp0", 101, 186, 0},
                                           PickCase{"Ramp39", 650, 437, 39},
                                           PickCase{"Ramp36FromTheComputedRowFive", 400, 487, 36},
                                           PickCase{"LeftOfTheGrid", 100, 300, -1},
                                           PickCase{"AboveTheGrid", 400, 112, -1}),
                         [](const ::testing::TestParamInfo<PickCase>& info) {
                             return info.param.name;
                         });

// The grid as built, drawn and picked is one grid: at any window size, the pixel on which a
// ramp's centre is drawn picks that ramp, and a release there switches it.
class LiveModeWindowSizeTest : public LiveModeTest,
                               public ::testing::WithParamInterface<std::array<int, 2>> {
protected:
    // Later tests expect the 800 by 600 view of the test context, and no camera.
    void TearDown() override {
        currentCamera = nullptr;
        gameCamera(800, 600);
        LiveModeTest::TearDown();
    }

    static Camera gameCamera(int width, int height) {
        Camera camera;
        camera.z = -50.0f;
        camera.perspective = false;
        camera.reshape(width, height);
        return camera;
    }
};

// The GLUT pixel (origin top-left) on which a logical point is drawn by the current GL state.
std::array<int, 2> pixelDrawnAt(const Point3& point, int windowHeight) {
    std::array<double, 16> model{};
    std::array<double, 16> projection{};
    std::array<int, 4> viewport{};
    glGetDoublev(GL_MODELVIEW_MATRIX, model.data());
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    double wx = 0;
    double wy = 0;
    double wz = 0;
    gluProject(point.x, point.y, 0.0, model.data(), projection.data(), viewport.data(), &wx, &wy,
               &wz);
    return {static_cast<int>(std::floor(wx)), windowHeight - 1 - static_cast<int>(std::floor(wy))};
}

TEST_P(LiveModeWindowSizeTest, EveryRampIsPickedWhereItsCentreIsDrawn) {
    const auto [width, height] = GetParam();
    Camera camera = gameCamera(width, height);
    currentCamera = &camera;
    PlayedSounds played;
    ASSERT_EQ(liveMode.ramps.size(), 40u);
    for (std::size_t i = 0; i < liveMode.ramps.size(); ++i) {
        const Line& ramp = *liveMode.ramps[i];
        const auto [x, y] = pixelDrawnAt(ramp.position, height);
        SCOPED_TRACE("ramp " + std::to_string(i) + " at pixel " + std::to_string(x) + "," +
                     std::to_string(y));
        EXPECT_EQ(LiveMode::rampIndexAt(pointerToLogical(x, y)), static_cast<int>(i));
        EXPECT_EQ(liveMode.rampUnderPointer(x, y), &ramp);
        liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
        EXPECT_EQ(activeRamps(), std::to_string(i));
        liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
    }
    EXPECT_EQ(played.take().size(), 80u);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LiveModeWindowSizeTest,
    ::testing::Values(std::array<int, 2>{800, 600}, std::array<int, 2>{640, 480},
                      std::array<int, 2>{1600, 1200}, std::array<int, 2>{1280, 720},
                      std::array<int, 2>{600, 800}, std::array<int, 2>{333, 250}),
    [](const ::testing::TestParamInfo<std::array<int, 2>>& info) {
        return std::to_string(info.param[0]) + "x" + std::to_string(info.param[1]);
    });

TEST_F(LiveModeTest, MovingOffARampClearsItsHighlight) {
    liveMode.onPassiveMotion(420, 317);
    ASSERT_EQ(highlightedRamp(), 20);
    liveMode.onPassiveMotion(400, 300);
    EXPECT_EQ(highlightedRamp(), -1);
    liveMode.onPassiveMotion(420, 317);
    liveMode.onPassiveMotion(100, 300);
    EXPECT_EQ(highlightedRamp(), -1);
    liveMode.onPassiveMotion(101, 186);
    EXPECT_EQ(highlightedRamp(), 0);
}

TEST_F(LiveModeTest, DraggingDoesNotMoveTheHighlight) {
    liveMode.onPassiveMotion(420, 317);
    liveMode.onMotion(101, 186);
    EXPECT_EQ(highlightedRamp(), 20);
}

class LiveModeButtonTest : public LiveModeTest, public ::testing::WithParamInterface<int> {};

TEST_P(LiveModeButtonTest, AnyButtonSwitchesOnReleaseAndNeverOnPress) {
    const int button = GetParam();
    PlayedSounds played;
    Line& ramp = *liveMode.ramps[20];

    liveMode.onMouse(button, GLUT_DOWN, 420, 317);
    EXPECT_FALSE(ramp.active);
    EXPECT_THAT(played.take(), IsEmpty());

    liveMode.onMouse(button, GLUT_UP, 420, 317);
    EXPECT_TRUE(ramp.active);
    EXPECT_EQ(ramp.texture, TextureCache::acquire("./img/ramp2on.png"));
    EXPECT_THAT(played.take(), ElementsAre(GameSound::kRampOut));

    liveMode.onMouse(button, GLUT_DOWN, 420, 317);
    EXPECT_TRUE(ramp.active);
    liveMode.onMouse(button, GLUT_UP, 420, 317);
    EXPECT_FALSE(ramp.active);
    EXPECT_EQ(ramp.texture, TextureCache::acquire("./img/ramp2.png"));
    EXPECT_THAT(played.take(), ElementsAre(GameSound::kRampIn));
}

INSTANTIATE_TEST_SUITE_P(Buttons, LiveModeButtonTest,
                         ::testing::Values(GLUT_LEFT_BUTTON, GLUT_MIDDLE_BUTTON,
                                           GLUT_RIGHT_BUTTON));

TEST_F(LiveModeTest, TheReleaseActsWhereThePointerIsNotWhereThePressWas) {
    liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 420, 317);
    liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 101, 186);
    EXPECT_EQ(activeRamps(), "0");
}

TEST_F(LiveModeTest, SwitchingARampKeepsItsHighlight) {
    liveMode.onPassiveMotion(420, 317);
    liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 420, 317);
    EXPECT_TRUE(liveMode.ramps[20]->active);
    EXPECT_EQ(highlightedRamp(), 20);
    // Ramp 7 runs from (224, 189) to (301, 112); pixel (650, 137) is on it.
    liveMode.ramps[7]->color = Color4{0.5f, 0.5f, 0.5f, 1.0f};
    liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 650, 137);
    EXPECT_TRUE(liveMode.ramps[7]->active);
    EXPECT_EQ(liveMode.ramps[7]->color.r, 0.5f);
    EXPECT_EQ(liveMode.ramps[20]->color.b, 0.7f);
}

TEST_F(LiveModeTest, ADescendingRampSwitchedOnShowsItsOnPicture) {
    liveMode.onMouse(GLUT_RIGHT_BUTTON, GLUT_UP, 650, 437);
    ASSERT_TRUE(liveMode.ramps[39]->descending);
    EXPECT_TRUE(liveMode.ramps[39]->active);
    EXPECT_EQ(liveMode.ramps[39]->texture, TextureCache::acquire("./img/ramp1on.png"));
}

// Depth testing is off, so the order of drawing is the layering the player sees. Over opaque
// mail the bins' front is the one exception: it goes into the picture of the still layers and
// rides over the mail on the second texture unit while they are drawn (live_mode_draw_test
// checks by pixels that it shows over them), so it is sent before the mail. A frame that finds
// its picture still good draws the picture instead of everything under the mail.
struct DrawOrderCase {
    const char* name;
    bool translucentMail;
    bool pictureTaken;  // an earlier frame of the same field was drawn
    Names order;        // "ramps" and "mail" stand for every ramp and piece in turn
};

void PrintTo(const DrawOrderCase& c, std::ostream* out) {
    *out << c.name;
}

class LiveModeDrawOrderTest : public LiveModeTest,
                              public ::testing::WithParamInterface<DrawOrderCase> {};

TEST_P(LiveModeDrawOrderTest, LayersAreDrawnInTheirOrder) {
    liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 420, 317);
    liveMode.onPassiveMotion(101, 186);  // ramp 0 glows
    addPiece(0, -200.0f, 100.0f);
    addPiece(2, 37.5f, 45.0f);
    ColourTags tags;
    tags.tag(liveMode.background, "background");
    tags.tag(liveMode.rampGlow, "glow");
    for (size_t i = 0; i < liveMode.ramps.size(); ++i) {
        tags.tag(*liveMode.ramps[i], "ramp " + std::to_string(i));
    }
    const float mailAlpha = GetParam().translucentMail ? 0.5f : 1.0f;
    for (size_t i = 0; i < liveMode.boxes.size(); ++i) {
        tags.tag(*liveMode.boxes[i], "mail " + std::to_string(i), mailAlpha);
    }
    tags.tag(*liveMode.livesText, "lives");
    tags.tag(*liveMode.sortedText, "sorted");
    tags.tag(*liveMode.bestText, "best");
    // The foreground keeps its own white, which the second unit needs; only the picture of the
    // still layers is white as well, and the two never come in the same frame.
    tags.name(liveMode.foreground.color, GetParam().pictureTaken ? "picture" : "foreground");

    const auto drawFrame = [] {
        glPushMatrix();
        liveMode.onDisplay();
        glPopMatrix();
    };
    if (GetParam().pictureTaken) {
        drawFrame();
    }
    const auto drawn = polygonColours(drawFrame);

    Names expected;
    for (const std::string& layer : GetParam().order) {
        if (layer == "ramps") {
            for (size_t i = 0; i < liveMode.ramps.size(); ++i) {
                expected.push_back("ramp " + std::to_string(i));
            }
        } else if (layer == "mail") {
            for (size_t i = 0; i < liveMode.boxes.size(); ++i) {
                expected.push_back("mail " + std::to_string(i));
            }
        } else {
            expected.push_back(layer);
        }
    }
    EXPECT_EQ(tags.runsOf(drawn), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LiveModeDrawOrderTest,
    ::testing::Values(
        DrawOrderCase{
            "TranslucentMail",
            true,
            false,
            {"background", "glow", "ramps", "mail", "foreground", "lives", "sorted", "best"}},
        DrawOrderCase{
            "OpaqueMailFirstFrame",
            false,
            false,
            {"background", "glow", "ramps", "foreground", "mail", "lives", "sorted", "best"}},
        DrawOrderCase{
            "OpaqueMailLaterFrame", false, true, {"picture", "mail", "lives", "sorted", "best"}}),
    [](const ::testing::TestParamInfo<DrawOrderCase>& info) { return info.param.name; });

TEST_F(LiveModeTest, DrawsTheWholeFieldWithoutGLErrors) {
    liveMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 420, 317);
    liveMode.onPassiveMotion(101, 186);
    addPiece(0, -200.0f, 100.0f);
    addPiece(2, 37.5f, 45.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    liveMode.onDisplay();
    glPopMatrix();
    glFinish();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The field covers the whole view: the clear colour is gone at the centre.
    unsigned char pixel[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(400, 300, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_FALSE(pixel[0] == 128 && pixel[1] == 128 && pixel[2] == 128)
        << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
}

}  // namespace
