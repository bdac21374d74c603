// The instructions picture as the player sees it at 800 by 600: each line of the rules and the
// controls where the layout puts it, readable, and nothing spilling into the paper's margins.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "core/frame_clock.h"
#include "modes/instances.h"
#include "support/gl_test_context.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The frame drawn, read back once; points in logical units (origin at the centre, y up).
class Frame {
public:
    Frame() : rgb_(static_cast<size_t>(kWidth * kHeight * 3)) {
        glFinish();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb_.data());
    }

    // Printed ink, dark or red, against the light paper.
    bool inkAt(int x, int y) const {
        const size_t i = (static_cast<size_t>(y + kHeight / 2) * kWidth + (x + kWidth / 2)) * 3;
        return rgb_[i] + rgb_[i + 1] + rgb_[i + 2] < 450;
    }

private:
    std::vector<unsigned char> rgb_;
};

// A box in logical units, left and bottom included, right and top excluded.
struct Region {
    const char* name;
    int x0;
    int y0;
    int x1;
    int y1;
    bool printed;  // holds a line of text; otherwise plain paper
};

void PrintTo(const Region& r, std::ostream* out) {
    *out << r.name;
}

// The rows of the region with any ink in them.
int inkedRows(const Frame& frame, const Region& r) {
    int rows = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            if (frame.inkAt(x, y)) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

int inkedPixels(const Frame& frame, const Region& r) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            n += frame.inkAt(x, y) ? 1 : 0;
        }
    }
    return n;
}

class InstructionsPictureTest : public ::testing::TestWithParam<Region> {
protected:
    static void SetUpTestSuite() {
        ensureGLContext();
        FrameClock::seconds = 0;
        currentState = nullptr;
        changeState(&startState);
        startState.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
        glClear(GL_COLOR_BUFFER_BIT);
        startState.onDisplay();
        frame = std::make_unique<Frame>();
    }
    static void TearDownTestSuite() {
        frame.reset();
        currentState = nullptr;
    }
    static std::unique_ptr<Frame> frame;
};

std::unique_ptr<Frame> InstructionsPictureTest::frame;

// A printed line is at least this many pixels from the top of its capitals to its baseline:
// below that, text at 800 by 600 is hard to read.
constexpr int kReadableRows = 12;

TEST_P(InstructionsPictureTest, HoldsWhatItsRegionIsFor) {
    const Region& r = GetParam();
    if (r.printed) {
        EXPECT_GE(inkedRows(*frame, r), kReadableRows) << "a line too small, or missing";
    } else {
        EXPECT_EQ(inkedPixels(*frame, r), 0) << "something printed where the paper is plain";
    }
}

// Text lines from their baseline to above their capitals: the rules below the bins, the
// controls two to a row, the hint to click; and the paper kept plain around them.
INSTANTIATE_TEST_SUITE_P(Layout, InstructionsPictureTest,
                         ::testing::Values(Region{"Title", -150, 230, 150, 262, true},
                                           Region{"WrongBinRule", -335, -83, 330, -64, true},
                                           Region{"StuckMailRule", -335, -106, 330, -87, true},
                                           Region{"LivesRule", -335, -129, 330, -110, true},
                                           Region{"FasterRule", -335, -152, 330, -133, true},
                                           Region{"MouseControl", -320, -180, -100, -164, true},
                                           Region{"PauseKey", 30, -180, 300, -164, true},
                                           Region{"MuteKey", -341, -205, -100, -189, true},
                                           Region{"FullScreenKey", 30, -205, 300, -189, true},
                                           Region{"EscapeKey", -341, -230, -100, -214, true},
                                           Region{"ClickHint", -100, -262, 100, -244, true},
                                           Region{"RightMargin", 348, -270, 366, 80, false},
                                           Region{"BelowTheControls", -250, -240, 300, -237, false},
                                           Region{"ArrowsKey", 30, -236, 300, -214, true},
                                           Region{"BelowTheHint", -360, -278, 360, -270, false}),
                         [](const ::testing::TestParamInfo<Region>& info) {
                             return info.param.name;
                         });

}  // namespace
