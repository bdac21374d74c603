/*
 * Checks how a swap-control extension is picked from a GLX extension string and how that choice
 * becomes a driver call. The table feeds strings straight to pickSwapControl, while the request
 * tests pass requestSwapInterval a fake driver whose lookUp hands out recording functions. Those
 * are plain functions with no object behind them, so their record and their refusal switch are
 * globals, which the fixture resets before each test. The last test asks the real server.
 */
#include "shell/swap_interval.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// After the test headers: Xlib defines None and Bool as macros.
#include <GL/glx.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "support/gl_test_context.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The name becomes the test's suffix, so GoogleTest needs it to be unique and made of letters,
// digits and underscores.
struct PickCase {
    const char* name;
    const char* extensions;
    SwapControl picked;
};

// GoogleTest prints a failing parameter through this operator; without it the struct would show up
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const PickCase& c) {
    return out << c.name;
}

class PickSwapControlTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickSwapControlTest, PicksByWholeNamesInOrder) {
    EXPECT_EQ(pickSwapControl(GetParam().extensions), GetParam().picked);
}

// The ranking is EXT, then MESA, then SGI, whatever the order in the string: AllThree lists SGI
// first and still expects ext.
INSTANTIATE_TEST_SUITE_P(
    Table, PickSwapControlTest,
    ::testing::Values(
        PickCase{"Null", nullptr, SwapControl::none}, PickCase{"Empty", "", SwapControl::none},
        PickCase{"XvfbLike", "GLX_OML_swap_method ", SwapControl::none},
        PickCase{"ExtOnly", "GLX_ARB_create_context GLX_EXT_swap_control", SwapControl::ext},
        PickCase{"MesaOnly", "GLX_MESA_swap_control GLX_OML_swap_method", SwapControl::mesa},
        PickCase{"SgiOnly", "GLX_SGI_swap_control", SwapControl::sgi},
        PickCase{"AllThree", "GLX_SGI_swap_control GLX_MESA_swap_control GLX_EXT_swap_control",
                 SwapControl::ext},
        PickCase{"MesaBeforeSgi", "GLX_SGI_swap_control GLX_MESA_swap_control", SwapControl::mesa},
        // Longer names that start the same are other extensions.
        PickCase{"TearIsNotControl", "GLX_EXT_swap_control_tear GLX_SGI_swap_control",
                 SwapControl::sgi},
        PickCase{"PrefixOfAnother", "XGLX_EXT_swap_control", SwapControl::none},
        PickCase{"TearOnly", "GLX_EXT_swap_control_tear", SwapControl::none}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return info.param.name; });

// The GLX functions as the fake driver saw them called.
std::vector<std::string> calls;
// Makes fakeMesa and fakeSgi return 1, a nonzero code that the request must report as failure.
// fakeExt returns nothing, so it cannot refuse.
bool driverRefuses = false;

// Logs whether the display and drawable are the current ones instead of their values, which keeps
// the expected string the same on every run.
void fakeExt(Display* display, GLXDrawable drawable, int interval) {
    calls.push_back("EXT " + std::to_string(interval) +
                    (display == glXGetCurrentDisplay() ? " display" : " other display") +
                    (drawable == glXGetCurrentDrawable() ? " drawable" : " other drawable"));
}
int fakeMesa(unsigned interval) {
    calls.push_back("MESA " + std::to_string(interval));
    return driverRefuses ? 1 : 0;
}
int fakeSgi(int interval) {
    calls.push_back("SGI " + std::to_string(interval));
    return driverRefuses ? 1 : 0;
}

// A driver offering these extensions, with the fake functions above.
class FakeDriver final : public GlxDriver {
public:
    const char* extensions() override { return offered; }
    Procedure lookUp(const char* name) override {
        // Plays a driver that names an extension but has no entry point for it.
        if (missingFunctions) {
            return nullptr;
        }
        if (std::strcmp(name, "glXSwapIntervalEXT") == 0) {
            // Procedure is only a carrier type: the caller has to cast back to the function's real
            // signature before calling it.
            return reinterpret_cast<Procedure>(fakeExt);
        }
        if (std::strcmp(name, "glXSwapIntervalMESA") == 0) {
            return reinterpret_cast<Procedure>(fakeMesa);
        }
        if (std::strcmp(name, "glXSwapIntervalSGI") == 0) {
            return reinterpret_cast<Procedure>(fakeSgi);
        }
        return nullptr;
    }

    const char* offered = "";
    bool missingFunctions = false;
};

class RequestSwapIntervalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // fakeExt compares its arguments with the current display and drawable, so a context must
        // be current first.
        ensureGLContext();
        calls.clear();
        driverRefuses = false;
    }

    FakeDriver driver;
};

TEST_F(RequestSwapIntervalTest, UsesTheOfferedExtensionOnTheCurrentDrawable) {
    // EXT stands in the middle here, so neither the first nor the last name wins by position.
    driver.offered = "GLX_SGI_swap_control GLX_EXT_swap_control GLX_MESA_swap_control";
    EXPECT_TRUE(requestSwapInterval(1, driver));
    EXPECT_THAT(calls, ElementsAre("EXT 1 display drawable"));

    calls.clear();
    driver.offered = "GLX_SGI_swap_control GLX_MESA_swap_control";
    EXPECT_TRUE(requestSwapInterval(1, driver));
    EXPECT_THAT(calls, ElementsAre("MESA 1"));

    calls.clear();
    driver.offered = "GLX_SGI_swap_control";
    EXPECT_TRUE(requestSwapInterval(1, driver));
    EXPECT_THAT(calls, ElementsAre("SGI 1"));
}

TEST_F(RequestSwapIntervalTest, FailsWhenNothingIsOfferedOrTheDriverSaysNo) {
    driver.offered = "GLX_OML_swap_method";
    EXPECT_FALSE(requestSwapInterval(1, driver));
    EXPECT_THAT(calls, IsEmpty());

    driver.offered = "GLX_MESA_swap_control";
    driverRefuses = true;
    // The function is found and called, as the log shows, so the false comes from its return code.
    EXPECT_FALSE(requestSwapInterval(1, driver));
    EXPECT_THAT(calls, ElementsAre("MESA 1"));

    calls.clear();
    driver.offered = "GLX_EXT_swap_control";
    // The extension is picked but its lookup yields null, so the request must fail without calling
    // anything.
    driver.missingFunctions = true;
    EXPECT_FALSE(requestSwapInterval(1, driver));
    EXPECT_THAT(calls, IsEmpty());
}

// Xvfb offers no swap control, so the real request reports that the loop must pace itself.
TEST(RequestSwapIntervalOnTheServer, MatchesWhatTheServerOffers) {
    ensureGLContext();
    Display* display = glXGetCurrentDisplay();
    ASSERT_NE(display, nullptr);
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    // The expectation is worked out from the server's own string, so the test also holds on a
    // server that does offer swap control.
    const bool offeredHere = pickSwapControl(extensions) != SwapControl::none;
    EXPECT_EQ(requestSwapInterval(1), offeredHere) << extensions;
}

}  // namespace
