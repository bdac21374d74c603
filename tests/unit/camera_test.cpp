#include "render/camera.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <ostream>
#include <utility>

#include "support/gl_readback.h"
#include "support/gl_test_context.h"

namespace {

using Matrix = std::array<float, 16>;  // column-major, as OpenGL returns it

std::array<int, 4> readViewport() {
    std::array<int, 4> v{};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
}

// Window position (from the bottom-left corner, in pixels) at which a logical point is drawn,
// as the GL state the camera left computes it.
struct Pixel {
    double x;
    double y;
};
// Runs the point through the current modelview, projection and viewport, so it must be called
// after reshape and before anything else changes that state. At 800 by 600 with scale 1 the
// logical origin lands at (400.375, 300.375). The viewport offset is included, so results are
// window pixels and not picture pixels.
Pixel project(double x, double y) {
    std::array<double, 16> model{};
    std::array<double, 16> projection{};
    std::array<int, 4> viewport = readViewport();
    glGetDoublev(GL_MODELVIEW_MATRIX, model.data());
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    double wx = 0;
    double wy = 0;
    double wz = 0;
    gluProject(x, y, 0.0, model.data(), projection.data(), viewport.data(), &wx, &wy, &wz);
    return {wx, wy};
}

// An orthographic camera as the game sets it up.
Camera gameCamera() {
    Camera camera;
    camera.z = -50.0f;
    camera.perspective = false;
    return camera;
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGLContext(); }
    // Later tests of this process expect the 800 by 600 frame of the test context.
    void TearDown() override { gameCamera().reshape(800, 600); }
};

struct ReshapeCase {
    int width;
    int height;
    std::array<int, 4> view;  // x, y, width, height of the picture in the window
    // Pixels per logical unit: the smaller of view width / 800 and view height / 600. For 1000 by
    // 500 that is min(667 / 800, 500 / 600) = 0.8333, so the height decides.
    float scale;
};

std::ostream& operator<<(std::ostream& out, const ReshapeCase& c) {
    return out << c.width << "x" << c.height;
}

class CameraReshapeTest : public CameraTest, public ::testing::WithParamInterface<ReshapeCase> {};

TEST_P(CameraReshapeTest, FitsTheFourToThreePictureCentredInTheWindow) {
    const ReshapeCase& c = GetParam();
    Camera camera = gameCamera();
    camera.reshape(c.width, c.height);

    const int vw = c.view[2];
    const int vh = c.view[3];
    EXPECT_EQ(camera.width, c.width);
    EXPECT_EQ(camera.height, c.height);
    EXPECT_EQ((std::array<int, 4>{camera.viewX, camera.viewY, vw, vh}), c.view);
    EXPECT_FLOAT_EQ(camera.unitPixels, c.scale);
    // The aspect is the picture's, not the window's: 667 / 500 = 1.334 for a 1000 by 500 window
    // whose own ratio is 2.
    EXPECT_DOUBLE_EQ(camera.aspect, static_cast<double>(vw) / vh);
    EXPECT_EQ(readViewport(), c.view);
    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);

    // glOrtho(0, vw, 0, vh, 0, 100): eye coordinates are pixels of the picture's rectangle.
    const Matrix projection = readMatrix(GL_PROJECTION_MATRIX);
    // Column-major, so the last four entries are the translation. -0.02 is -2 / (100 - 0); with
    // it, eye depth -50 gives -0.02 * -50 - 1 = 0, the middle of the clip range.
    const Matrix ortho = {2.0f / vw, 0, 0, 0, 0, 2.0f / vh, 0, 0, 0, 0, -0.02f, 0, -1, -1, -1, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(projection[i], ortho[i]) << "projection element " << i;
    }

    // Centre (truncated halves) plus three eighths of a pixel, z -50, then one scale both ways.
    const Matrix model = readMatrix(GL_MODELVIEW_MATRIX);
    // For the odd width 667 this is 333, so the expected x translation is 333.375 and not 333.875.
    const int halfWidth = vw / 2;  // whole pixels, as the camera moves
    const int halfHeight = vh / 2;
    const Matrix base = {c.scale,
                         0,
                         0,
                         0,
                         0,
                         c.scale,
                         0,
                         0,
                         0,
                         0,
                         1,
                         0,
                         static_cast<float>(halfWidth) + 0.375f,
                         static_cast<float>(halfHeight) + 0.375f,
                         -50.0f,
                         1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(model[i], base[i]) << "modelview element " << i;
    }
}

TEST_P(CameraReshapeTest, KeepsThePictureInsideTheWindowAtItsOwnShape) {
    const ReshapeCase& c = GetParam();
    Camera camera = gameCamera();
    camera.reshape(c.width, c.height);

    // The picture's rectangle is not empty and lies inside the window, centred within a pixel.
    EXPECT_GE(camera.viewWidth, 1);
    EXPECT_GE(camera.viewHeight, 1);
    EXPECT_GE(camera.viewX, 0);
    EXPECT_GE(camera.viewY, 0);
    EXPECT_LE(camera.viewX + camera.viewWidth, c.width);
    EXPECT_LE(camera.viewY + camera.viewHeight, c.height);
    // Doubling avoids halves: 2 * 166 + 667 - 1000 = -1 for 1000 by 500, where the odd spare pixel
    // goes to the right-hand bar.
    EXPECT_LE(std::abs(2 * camera.viewX + camera.viewWidth - c.width), 1);
    EXPECT_LE(std::abs(2 * camera.viewY + camera.viewHeight - c.height), 1);

    // The logical frame is drawn 4:3, and one edge fills the rectangle to within a pixel.
    const Pixel low = project(-400, -300);
    const Pixel high = project(400, 300);
    const double drawnWidth = high.x - low.x;
    const double drawnHeight = high.y - low.y;
    EXPECT_NEAR(drawnWidth / drawnHeight, 4.0 / 3.0, 1e-6);
    EXPECT_LE(drawnWidth, camera.viewWidth + 1e-3);
    EXPECT_LE(drawnHeight, camera.viewHeight + 1e-3);
    // Either edge may be the one that fits. At 1000 by 500 the frame is drawn about 666.67 by 500
    // in a 667 by 500 rectangle; at 600 by 1 it is 1 by 0.75 in a single pixel. Less than a pixel
    // of slack on one side shows that the scale is as large as the rectangle allows.
    EXPECT_TRUE(camera.viewWidth - drawnWidth < 1.0 || camera.viewHeight - drawnHeight < 1.0)
        << drawnWidth << " by " << drawnHeight;
}

// The derived side is rounded and the spare pixels are halved downwards. 1000 by 500: 500 * 4 / 3
// = 666.67 gives 667, and (1000 - 667) / 2 gives 166. 1 by 600: 0.75 rows gives 1, and (600 - 1) /
// 2 gives 299.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraReshapeTest,
    ::testing::Values(ReshapeCase{800, 600, {0, 0, 800, 600}, 1.0f},
                      ReshapeCase{640, 480, {0, 0, 640, 480}, 0.8f},
                      ReshapeCase{1000, 750, {0, 0, 1000, 750}, 1.25f},
                      ReshapeCase{1600, 1200, {0, 0, 1600, 1200}, 2.0f},
                      // Wider than 4:3: bars left and right.
                      ReshapeCase{1280, 720, {160, 0, 960, 720}, 1.2f},
                      ReshapeCase{1000, 500, {166, 0, 667, 500}, static_cast<float>(500 / 600.0)},
                      // Taller than 4:3: bars above and below.
                      ReshapeCase{600, 800, {0, 175, 600, 450}, 0.75f},
                      // 801 wide is one pixel too wide for 600 rows: a one-pixel bar.
                      ReshapeCase{801, 600, {0, 0, 800, 600}, 1.0f},
                      // Tiny windows still get a one-pixel picture.
                      ReshapeCase{1, 1, {0, 0, 1, 1}, static_cast<float>(1 / 800.0)},
                      ReshapeCase{1, 600, {0, 299, 1, 1}, static_cast<float>(1 / 800.0)},
                      ReshapeCase{600, 1, {299, 0, 1, 1}, static_cast<float>(1 / 800.0)},
                      ReshapeCase{3, 2, {0, 0, 3, 2}, static_cast<float>(2 / 600.0)}));

// Pointer pixels map back to the logical point drawn there, through the same offset and scale.
struct PointerCase {
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const PointerCase& c) {
    return out << c.width << "x" << c.height;
}

class CameraPointerTest : public CameraTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(CameraPointerTest, ThePixelWhereAPointIsDrawnMapsBackToThatPoint) {
    const PointerCase& c = GetParam();
    Camera camera = gameCamera();
    camera.reshape(c.width, c.height);

    const Pixel points[] = {{0, 0},     {-399, -299}, {399, 299}, {-399, 299},
                            {123, -45}, {37.5, 0.5},  {-262, 150}};
    for (const Pixel& p : points) {
        const Pixel drawn = project(p.x, p.y);
        // GLUT names the pixel that holds the drawn point, counting rows from the top.
        const int px = static_cast<int>(std::floor(drawn.x));
        // The top row is 0 for GLUT and height - 1 for GL, hence the flip. At 800 by 600 the
        // origin is drawn at y 300.375: row 300 from below is 600 - 1 - 300 = 299 from above,
        // which maps back to logical y 1.
        const int py = c.height - 1 - static_cast<int>(std::floor(drawn.y));
        const Point3 back = camera.toLogical(px, py);
        // Within the pixel and its three-eighths shift, in logical units.
        const double slack = 1.5 / camera.unitPixels;
        // That miss of one unit is inside the slack of 1.5 at scale 1; at scale 2 the slack is
        // 0.75.
        EXPECT_NEAR(back.x, p.x, slack) << p.x << "," << p.y;
        EXPECT_NEAR(back.y, p.y, slack) << p.x << "," << p.y;
        EXPECT_EQ(back.z, 0.0f);
    }
}

TEST_P(CameraPointerTest, PixelsInTheBarsLieOutsideTheLogicalFrame) {
    const PointerCase& c = GetParam();
    Camera camera = gameCamera();
    camera.reshape(c.width, c.height);
    if (camera.viewX > 0) {
        // The last column of the left bar: at 1280 by 720 column 159 gives (159 - 160 - 480) / 1.2
        // = -400.8, just beyond the frame.
        EXPECT_LT(camera.toLogical(camera.viewX - 1, c.height / 2).x, -400.0f);
        EXPECT_GT(camera.toLogical(c.width - 1, c.height / 2).x, 400.0f);
    }
    if (camera.viewY > 0) {
        EXPECT_GT(camera.toLogical(c.width / 2, 0).y, 300.0f);
        EXPECT_LT(camera.toLogical(c.width / 2, c.height - 1).y, -300.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraPointerTest,
                         ::testing::Values(PointerCase{800, 600}, PointerCase{640, 480},
                                           PointerCase{1000, 750}, PointerCase{1600, 1200},
                                           PointerCase{1280, 720}, PointerCase{1000, 500},
                                           PointerCase{600, 800}, PointerCase{1920, 1080}));

TEST_F(CameraTest, At800By600APixelIsTheLogicalPointXMinus400And300MinusY) {
    Camera camera = gameCamera();
    camera.reshape(800, 600);
    const std::array<std::pair<int, int>, 5> pixels = {
        {{400, 300}, {420, 317}, {0, 0}, {799, 599}, {100, 112}}};
    for (const auto& [x, y] : pixels) {
        const Point3 p = camera.toLogical(x, y);
        // Scale 1 with whole-pixel offsets makes the result exact, so no tolerance is needed:
        // pixel (420, 317) is (20, -17).
        EXPECT_EQ(p.x, static_cast<float>(x - 400));
        EXPECT_EQ(p.y, static_cast<float>(300 - y));
    }
}

TEST_F(CameraTest, PointerToLogicalGoesThroughTheCurrentCamera) {
    // No camera: the 800 by 600 mapping.
    currentCamera = nullptr;
    EXPECT_EQ(pointerToLogical(420, 317).x, 20.0f);
    EXPECT_EQ(pointerToLogical(420, 317).y, -17.0f);

    Camera camera = gameCamera();
    camera.reshape(1600, 1200);
    currentCamera = &camera;
    // At scale 2 the centre is (800, 600): (840 - 800) / 2 = 20 and (600 - 634) / 2 = -17, the
    // same point that (420, 317) gives without a camera.
    const Point3 p = pointerToLogical(840, 634);
    // Cleared before the checks and before camera goes out of scope; a pointer left here would
    // dangle in later tests.
    currentCamera = nullptr;
    EXPECT_EQ(p.x, 20.0f);
    EXPECT_EQ(p.y, -17.0f);
}

class CameraRejectTest : public CameraTest,
                         public ::testing::WithParamInterface<std::array<int, 2>> {};

// The starting size 640 by 480 differs from the defaults and from the rejected sizes, so a partial
// update, such as a stored width, would show.
TEST_P(CameraRejectTest, EmptyOrNegativeSizeChangesNothing) {
    Camera camera = gameCamera();
    camera.reshape(640, 480);
    const Camera before = camera;
    const Matrix model = readMatrix(GL_MODELVIEW_MATRIX);
    const Matrix projection = readMatrix(GL_PROJECTION_MATRIX);
    const std::array<int, 4> viewport = readViewport();
    // Leave another matrix mode current to see that it is not touched either.
    glMatrixMode(GL_TEXTURE);

    camera.reshape(GetParam()[0], GetParam()[1]);

    // An accepted reshape leaves GL_MODELVIEW current, so finding that mode here would give away a
    // reshape that had begun.
    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_TEXTURE);
    glMatrixMode(GL_MODELVIEW);
    EXPECT_EQ(camera.width, before.width);
    EXPECT_EQ(camera.height, before.height);
    EXPECT_EQ(camera.viewWidth, before.viewWidth);
    EXPECT_EQ(camera.viewHeight, before.viewHeight);
    EXPECT_EQ(camera.unitPixels, before.unitPixels);
    EXPECT_DOUBLE_EQ(camera.aspect, 640.0 / 480.0);
    EXPECT_EQ(readViewport(), viewport);
    EXPECT_EQ(readMatrix(GL_MODELVIEW_MATRIX), model);
    EXPECT_EQ(readMatrix(GL_PROJECTION_MATRIX), projection);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraRejectTest,
                         ::testing::Values(std::array<int, 2>{0, 600}, std::array<int, 2>{800, 0},
                                           std::array<int, 2>{0, 0}, std::array<int, 2>{-800, 600},
                                           std::array<int, 2>{800, -600}));

TEST_F(CameraTest, PerspectiveUsesFieldOfViewAndNoPixelShift) {
    Camera camera;
    camera.z = -50.0f;
    camera.reshape(1000, 750);

    EXPECT_EQ(camera.viewHeight, 750);
    const Matrix projection = readMatrix(GL_PROJECTION_MATRIX);
    // The y scale of a perspective matrix is the cotangent of half the vertical angle: 1 /
    // tan(27.5 degrees) is about 1.921, and x divides that by the aspect 4 / 3 to about 1.441.
    const double cot = 1.0 / std::tan(55.0 / 2.0 * M_PI / 180.0);
    EXPECT_NEAR(projection[5], cot, 1e-5);
    EXPECT_NEAR(projection[0], cot / (1000.0 / 750.0), 1e-5);
    EXPECT_NEAR(projection[10], -(1000.0 + 0.1) / (1000.0 - 0.1), 1e-5);

    const Matrix model = readMatrix(GL_MODELVIEW_MATRIX);
    // Half of 1000 and of 750 with no 0.375 added; the scale is still 1000 / 800 = 1.25 on both
    // axes.
    EXPECT_FLOAT_EQ(model[12], 500.0f);
    EXPECT_FLOAT_EQ(model[13], 375.0f);
    EXPECT_FLOAT_EQ(model[14], -50.0f);
    EXPECT_FLOAT_EQ(model[0], 1.25f);
    EXPECT_FLOAT_EQ(model[5], 1.25f);
}

// The pointer can move before the window's first reshape reaches the camera: until then the
// main camera maps pixels as the 800 by 600 window the game opens.
TEST_F(CameraTest, BeforeItsFirstReshapeTheMainCameraMapsAsTheOpeningWindow) {
    currentCamera = &mainCamera;
    const std::array<std::array<int, 4>, 4> pixels = {
        {{400, 300, 0, 0}, {420, 317, 20, -17}, {0, 0, -400, 300}, {799, 599, 399, -299}}};
    for (const auto& [x, y, logicalX, logicalY] : pixels) {
        const Point3 p = pointerToLogical(x, y);
        EXPECT_EQ(p.x, static_cast<float>(logicalX)) << x << "," << y;
        EXPECT_EQ(p.y, static_cast<float>(logicalY)) << x << "," << y;
    }
    currentCamera = nullptr;
}

TEST_F(CameraTest, ReshapeCallbackReachesOnlyTheCurrentCamera) {
    Camera camera = gameCamera();
    camera.reshape(640, 480);

    currentCamera = nullptr;
    // With no current camera the callback must do nothing, GL included: the viewport set by the
    // earlier reshape stays.
    reshapeCallback(1000, 500);
    EXPECT_EQ(camera.width, 640);
    EXPECT_EQ(readViewport(), (std::array<int, 4>{0, 0, 640, 480}));

    currentCamera = &camera;
    reshapeCallback(1000, 500);
    currentCamera = nullptr;
    EXPECT_EQ(camera.width, 1000);
    EXPECT_EQ(camera.height, 500);
    EXPECT_EQ(readViewport(), (std::array<int, 4>{166, 0, 667, 500}));
}

// The window size after GLUT has had a bounded number of turns at its events.
std::array<int, 2> windowSizeAfterEvents() {
    // A resize request only takes effect once window events are handled, so a single look could
    // miss it. Twenty turns with 10 ms pauses give it about 200 ms, and the loop ends even when no
    // event arrives.
    for (int turn = 0; turn < 20; ++turn) {
        glutMainLoopEvent();
        usleep(10000);
    }
    return {glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
}

TEST_F(CameraTest, LeavesTheWindowTheShapeItIs) {
    Camera camera = gameCamera();
    camera.reshape(1000, 500);
    camera.reshape(1, 600);
    EXPECT_EQ(windowSizeAfterEvents(), (std::array<int, 2>{800, 600}));
}

std::array<int, 3> pixelInWindow(int x, int y) {
    std::array<unsigned char, 3> rgb{};
    glFinish();
    glReadBuffer(GL_BACK);
    // The default pack alignment is 4; with 1, rows carry no padding and the three-byte buffer is
    // exactly one pixel.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return {rgb[0], rgb[1], rgb[2]};
}

TEST_F(CameraTest, ClearPaintsTheBarsBlackAndThePictureInTheClearColour) {
    const std::array<int, 3> black{0, 0, 0};
    const std::array<int, 3> grey{128, 128, 128};
    Camera camera = gameCamera();
    // The test window is 800 by 600; a camera told it is 800 by 300 puts bars beside 400 by 300.
    camera.reshape(800, 300);
    // The pixel columns below depend on this offset, so the test stops here when it is wrong:
    // columns 0 to 199 are bar, 200 to 599 picture and 600 to 799 bar.
    ASSERT_EQ(camera.viewX, 200);

    camera.clear();
    EXPECT_EQ(pixelInWindow(100, 150), black);
    EXPECT_EQ(pixelInWindow(199, 150), black);
    EXPECT_EQ(pixelInWindow(200, 150), grey);
    EXPECT_EQ(pixelInWindow(599, 299), grey);
    EXPECT_EQ(pixelInWindow(600, 150), black);
    // The clear colour and the scissor test are as they were.
    std::array<float, 4> clearColour{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour.data());
    EXPECT_EQ(clearColour, (std::array<float, 4>{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

    // Without bars the whole window takes the clear colour.
    camera.reshape(800, 600);
    currentCamera = &camera;
    clearWindow();
    currentCamera = nullptr;
    EXPECT_EQ(pixelInWindow(100, 150), grey);
    EXPECT_EQ(pixelInWindow(799, 599), grey);
}

}  // namespace
