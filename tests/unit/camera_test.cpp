#include "render/camera.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <ostream>

#include "support/gl_readback.h"
#include "support/gl_test_context.h"

namespace {

using Matrix = std::array<float, 16>;  // column-major, as OpenGL returns it

std::array<int, 4> readViewport() {
    std::array<int, 4> v{};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
}

// Window pixel (from the bottom-left corner) at which a logical point is drawn.
struct Pixel {
    double x;
    double y;
};
Pixel project(double x, double y) {
    std::array<double, 16> model{};
    std::array<double, 16> projection{};
    std::array<int, 4> viewport = readViewport();
    glGetDoublev(GL_MODELVIEW_MATRIX, model.data());
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    double wx = 0, wy = 0, wz = 0;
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
};

struct ReshapeCase {
    int width;
    int height;
    int newHeight;
    float scaleX;
    float scaleY;
};

std::ostream& operator<<(std::ostream& out, const ReshapeCase& c) {
    return out << c.width << "x" << c.height;
}

class CameraReshapeTest : public CameraTest, public ::testing::WithParamInterface<ReshapeCase> {};

TEST_P(CameraReshapeTest, KeepsFourToThreeAndMapsTheLogicalFrame) {
    const ReshapeCase& c = GetParam();
    Camera camera = gameCamera();
    camera.reshape(c.width, c.height);

    const int w = c.width;
    const int nh = c.newHeight;
    EXPECT_EQ(camera.width, w);
    EXPECT_EQ(camera.height, nh);
    EXPECT_DOUBLE_EQ(camera.aspect, static_cast<double>(w) / nh);

    const std::array<int, 4> viewport = {0, 0, w, nh};
    EXPECT_EQ(readViewport(), viewport);
    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);

    // glOrtho(0, w, 0, nh, 0, 100): eye coordinates are pixels from the bottom-left corner.
    const Matrix projection = readMatrix(GL_PROJECTION_MATRIX);
    const Matrix ortho = {2.0f / w, 0, 0, 0, 0, 2.0f / nh, 0, 0, 0, 0, -0.02f, 0, -1, -1, -1, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(projection[i], ortho[i]) << "projection element " << i;
    }

    // Centre (truncated halves) plus three eighths of a pixel, z -50, then the scale.
    const Matrix model = readMatrix(GL_MODELVIEW_MATRIX);
    const Matrix base = {c.scaleX,
                         0,
                         0,
                         0,
                         0,
                         c.scaleY,
                         0,
                         0,
                         0,
                         0,
                         1,
                         0,
                         static_cast<float>(w / 2) + 0.375f,
                         static_cast<float>(nh / 2) + 0.375f,
                         -50.0f,
                         1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(model[i], base[i]) << "modelview element " << i;
    }

    // The logical point (X, Y) lands at w/2 + 0.375 + X*w/800, nh/2 + 0.375 + Y*nh/600.
    const Pixel points[] = {{0, 0}, {-400, -300}, {400, 300}, {-400, 300}, {123, -45}};
    for (const Pixel& p : points) {
        const Pixel at = project(p.x, p.y);
        EXPECT_NEAR(at.x, w / 2 + 0.375 + p.x * w / 800.0, 1e-3) << p.x << "," << p.y;
        EXPECT_NEAR(at.y, nh / 2 + 0.375 + p.y * nh / 600.0, 1e-3) << p.x << "," << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraReshapeTest,
    ::testing::Values(ReshapeCase{800, 600, 600, 1.0f, 1.0f},
                      // The reported height is ignored: the window is made 1000 by 750.
                      ReshapeCase{1000, 500, 750, 1.25f, 1.25f},
                      // 600.75 truncates to 600; the centre stays at (400, 300).
                      ReshapeCase{801, 600, 600, static_cast<float>(801 / 800.0), 1.0f},
                      ReshapeCase{640, 1000, 480, 0.8f, 0.8f},
                      // Odd halves: 333 * 0.75 = 249.75 -> 249, centre (166, 124).
                      ReshapeCase{333, 1, 249, static_cast<float>(333 / 800.0),
                                  static_cast<float>(249 / 600.0)}));

class CameraRejectTest : public CameraTest,
                         public ::testing::WithParamInterface<std::array<int, 2>> {};

TEST_P(CameraRejectTest, EmptyOrNegativeSizeChangesNothing) {
    Camera camera = gameCamera();
    camera.reshape(640, 480);
    const Matrix model = readMatrix(GL_MODELVIEW_MATRIX);
    const Matrix projection = readMatrix(GL_PROJECTION_MATRIX);
    const std::array<int, 4> viewport = readViewport();
    // Leave another matrix mode current to see that it is not touched either.
    glMatrixMode(GL_TEXTURE);

    camera.reshape(GetParam()[0], GetParam()[1]);

    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_TEXTURE);
    glMatrixMode(GL_MODELVIEW);
    EXPECT_EQ(camera.width, 640);
    EXPECT_EQ(camera.height, 480);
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
    camera.reshape(1000, 500);

    EXPECT_EQ(camera.height, 750);
    const Matrix projection = readMatrix(GL_PROJECTION_MATRIX);
    const double cot = 1.0 / std::tan(55.0 / 2.0 * M_PI / 180.0);
    EXPECT_NEAR(projection[5], cot, 1e-5);
    EXPECT_NEAR(projection[0], cot / (1000.0 / 750.0), 1e-5);
    EXPECT_NEAR(projection[10], -(1000.0 + 0.1) / (1000.0 - 0.1), 1e-5);

    const Matrix model = readMatrix(GL_MODELVIEW_MATRIX);
    EXPECT_FLOAT_EQ(model[12], 500.0f);
    EXPECT_FLOAT_EQ(model[13], 375.0f);
    EXPECT_FLOAT_EQ(model[14], -50.0f);
    EXPECT_FLOAT_EQ(model[0], 1.25f);
    EXPECT_FLOAT_EQ(model[5], 1.25f);
}

TEST_F(CameraTest, MainCameraHoldsItsDefaultsUntilMainSetsIt) {
    const Camera& camera = mainCamera;
    EXPECT_EQ(camera.x, 0.0f);
    EXPECT_EQ(camera.y, 0.0f);
    EXPECT_EQ(camera.z, 0.0f);
    EXPECT_EQ(camera.width, 800);
    EXPECT_EQ(camera.height, 600);
    EXPECT_EQ(camera.aspect, 0.0);
    EXPECT_EQ(camera.fieldOfView, 55.0);
    EXPECT_TRUE(camera.perspective);
    EXPECT_EQ(currentCamera, nullptr);
}

TEST_F(CameraTest, ReshapeCallbackReachesOnlyTheCurrentCamera) {
    Camera camera = gameCamera();
    camera.reshape(640, 480);

    currentCamera = nullptr;
    reshapeCallback(1000, 500);
    EXPECT_EQ(camera.width, 640);
    EXPECT_EQ(readViewport(), (std::array<int, 4>{0, 0, 640, 480}));

    currentCamera = &camera;
    reshapeCallback(1000, 500);
    currentCamera = nullptr;
    EXPECT_EQ(camera.width, 1000);
    EXPECT_EQ(camera.height, 750);
    EXPECT_EQ(readViewport(), (std::array<int, 4>{0, 0, 1000, 750}));
}

// The window size once GLUT has carried out pending requests (the X server answers
// asynchronously, so give it a bounded number of turns).
std::array<int, 2> windowSizeAfterEvents(int width, int height) {
    std::array<int, 2> size{};
    for (int turn = 0; turn < 100; ++turn) {
        glutMainLoopEvent();
        size = {glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
        if (size == std::array<int, 2>{width, height}) {
            break;
        }
        usleep(10000);
    }
    return size;
}

TEST_F(CameraTest, AsksGlutForTheFourToThreeWindow) {
    Camera camera = gameCamera();
    camera.reshape(1000, 500);
    EXPECT_EQ(windowSizeAfterEvents(1000, 750), (std::array<int, 2>{1000, 750}));

    camera.reshape(800, 600);
    EXPECT_EQ(windowSizeAfterEvents(800, 600), (std::array<int, 2>{800, 600}));
}

}  // namespace
