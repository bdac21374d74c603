// The physics gives exactly the floats it gave when the trace was recorded: every field of
// every box after every frame of a few seeded scenes, compared bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "golden/golden_scenes.h"
#include "golden/trace_compare.h"
#include "golden/trace_file.h"
#include "support/temp_dir.h"

namespace {

using golden::BoxState;
using golden::FrameState;
using golden::SceneTrace;
using golden::Trace;

// The macro has to expand to a string literal, since adjacent literals are joined at compile time.
const std::string kTracePath = CHUTEWISE_SOURCE_DIR "/tests/data/golden_trace.bin.gz";

TEST(GoldenTraceTest, PhysicsMatchesTheRecordedTraceBitForBit) {
    Trace recorded;
    std::string error;
    // Stops here on a read failure; going on would compare an unfilled trace and bury the real
    // error under a false difference.
    ASSERT_TRUE(golden::readTraceFile(kTracePath, &recorded, &error)) << error;
    const std::string difference = golden::firstDifference(recorded, golden::runScenes());
    EXPECT_TRUE(difference.empty())
        << difference << "\nIf the physics is meant to give new results, record the trace "
        << "again: build/tests/record_golden_trace tests/data/golden_trace.bin.gz";
}

// The bit-for-bit comparison only guards behaviour the scenes actually reach. This test runs the
// same scenes with a Coverage to fill in, so a scene change that drops ramps, piles or odd frame
// times fails even when a newly recorded trace matches.
TEST(GoldenTraceTest, ScenesCoverSpawnsRampsFrameTimesAndPiles) {
    golden::Coverage seen;
    const Trace trace = golden::runScenes(&seen);
    std::size_t frames = 0;
    for (const SceneTrace& scene : trace) {
        EXPECT_GE(scene.frames.size(), 150u) << scene.name;
        frames += scene.frames.size();
    }
    EXPECT_GE(frames, 2000u);
    EXPECT_EQ(seen.columnsSpawned, 7u);
    EXPECT_EQ(seen.kindsSpawned, 7u);
    EXPECT_GT(seen.zeroTimeFrames, 0);
    EXPECT_GT(seen.longestTimeFrames, 0);
    EXPECT_GT(seen.rampSwitches, 10);
    EXPECT_GT(seen.framesTouchingRamp, 100);
    EXPECT_GT(seen.rampHits, 10);
    EXPECT_GT(seen.framesWithOverlap, 100);
    EXPECT_GT(seen.removals, 5);
    EXPECT_GE(seen.mostBoxes, 100);
}

// Comparing bits tells 0 from -0 and lets a NaN equal itself, neither of which float comparison
// does. Copying the bytes avoids reading a float through a pointer of another type.
std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Two scenes of three frames with two boxes each, every field a different number.
Trace smallTrace() {
    Trace trace;
    for (std::uint32_t s = 0; s < 2; ++s) {
        SceneTrace scene;
        scene.name = "scene " + std::to_string(s);
        scene.seed = 100 + s;
        for (int f = 0; f < 3; ++f) {
            FrameState frame;
            frame.dtBits = bitsOf(0.01f * static_cast<float>(f));
            // Bits 0 and 39 are set, so a field cut to 32 bits on its way through a file would
            // lose the upper one.
            frame.rampsOn = 0x8000000001ull;
            for (std::uint32_t b = 0; b < 2; ++b) {
                BoxState box;
                box.id = b;
                // Gives 1 for box 0 and 5 for box 1: the lowest bit is set in both, the second in
                // neither, which the RampHit case relies on.
                box.flags = static_cast<std::uint8_t>(b << 2 | 1);
                for (int i = 0; i < golden::kFieldsPerBox; ++i) {
                    // Scene 1, frame 2, box 1, field 10 holds 1000 + 200 + 30 + 10 = 1240. The
                    // numbers stay distinct as long as a box has no more than 30 fields, so a
                    // mixed-up index shows as a difference.
                    box.bits[i] = bitsOf(static_cast<float>(s * 1000 + f * 100 + b * 30 + i));
                }
                frame.boxes.push_back(box);
            }
            scene.frames.push_back(frame);
        }
        trace.push_back(scene);
    }
    return trace;
}

struct ChangeCase {
    const char* name;
    void (*change)(Trace&);
    const char* wantText;  // in the message; empty: no difference
};

// Lets the test framework print a case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const ChangeCase& c) {
    return os << c.name;
}

// Returns a reference so that a change case can edit the trace in place. The indices are not
// checked and must fit the 2 x 3 x 2 shape of smallTrace.
std::uint32_t& fieldOf(Trace& t, int scene, int frame, int box, int field) {
    return t[scene].frames[frame].boxes[box].bits[field];
}

// Each change is a lambda without captures, which is what lets it convert to the plain function
// pointer. Adding one to the bits of a positive float gives the next float up, the smallest
// difference there can be. RampHit turns flags 1 into 3, and OtherFrameTime must be blamed on the
// scene, not on the physics.
const ChangeCase kChanges[] = {
    {"Unchanged", [](Trace&) {}, ""},
    {"OneUlpInAVelocity", [](Trace& t) { ++fieldOf(t, 1, 2, 1, 10); },
     "scene \"scene 1\" (seed 101) frame 2 box 1 (id 1) corner 1 velocity.y"},
    {"SignOfZero",
     [](Trace& t) {
         fieldOf(t, 0, 1, 0, golden::kCentreField + 2) = bitsOf(0.0f);
         fieldOf(t, 0, 2, 0, golden::kCentreField + 2) = bitsOf(0.0f);
     },
     "frame 1 box 0 (id 0) centre.z"},
    {"SameNaNIsEqual",
     [](Trace& t) {
         // Changed on both sides below: only the other trace is checked against this one.
         fieldOf(t, 0, 0, 0, golden::kAngleField) = bitsOf(std::numeric_limits<float>::quiet_NaN());
     },
     ""},
    {"FirstOfTwoChangesIsNamed",
     [](Trace& t) {
         // The later frame is changed first, so the expected message shows that the comparison
         // goes by frame order and not by the order of the edits.
         ++fieldOf(t, 0, 2, 0, 0);
         ++fieldOf(t, 0, 1, 1, golden::kAngleField);
     },
     "frame 1 box 1 (id 1) angle"},
    {"RampHit", [](Trace& t) { t[1].frames[0].boxes[0].flags ^= 2; },
     "scene 1\" (seed 101) frame 0 box 0 (id 0): recorded touchingRamp 1, rampHit 0"},
    {"BoxMissing", [](Trace& t) { t[0].frames[2].boxes.pop_back(); },
     "frame 2: 2 boxes recorded, 1 now"},
    {"OtherFrameTime", [](Trace& t) { t[0].frames[1].dtBits = bitsOf(0.03f); },
     "frame 1: the scene itself differs"},
};

class GoldenCompareTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(GoldenCompareTest, NamesTheFirstFieldThatParted) {
    Trace recorded = smallTrace();
    Trace now = smallTrace();
    GetParam().change(now);
    // The case is picked by its name, so renaming it in the table would leave the NaN on one side
    // only and make the test fail.
    if (std::string(GetParam().name) == "SameNaNIsEqual") {
        GetParam().change(recorded);
    }
    const std::string difference = golden::firstDifference(recorded, now);
    // An empty text needs its own branch because searching for an empty string succeeds in any
    // message, which would let a wrongly reported difference pass.
    if (*GetParam().wantText == '\0') {
        EXPECT_EQ(difference, "");
    } else {
        EXPECT_NE(difference.find(GetParam().wantText), std::string::npos) << difference;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, GoldenCompareTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                             return info.param.name;
                         });

TEST(GoldenTraceFileTest, RoundTripsEveryBitAndRejectsATruncatedFile) {
    TempDir dir;
    const std::string path = dir.file("trace.gz");
    Trace written = smallTrace();
    fieldOf(written, 1, 1, 0, 3) = bitsOf(std::numeric_limits<float>::quiet_NaN());
    // The sign bit plus the lowest bit: the negative float closest to zero, which is lost if
    // values are flushed to zero or written as rounded text.
    fieldOf(written, 1, 2, 0, 4) = 0x80000001u;  // negative denormal
    std::string error;
    ASSERT_TRUE(golden::writeTraceFile(path, written, &error)) << error;
    Trace read;
    ASSERT_TRUE(golden::readTraceFile(path, &read, &error)) << error;
    EXPECT_EQ(golden::firstDifference(written, read), "");
    // Looks at the bits directly, so this check does not depend on firstDifference being right.
    EXPECT_EQ(read[1].frames[2].boxes[0].bits[4], 0x80000001u);

    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The first half still starts as a proper gzip file, so the reader has to notice that the data
    // ends early and not merely that the format is wrong.
    const std::string cut = dir.write("cut.gz", bytes.substr(0, bytes.size() / 2));
    Trace partial;
    EXPECT_FALSE(golden::readTraceFile(cut, &partial, &error));
    EXPECT_NE(error.find("not a complete golden trace"), std::string::npos) << error;
    EXPECT_FALSE(golden::readTraceFile(dir.file("missing.gz"), &partial, &error));
}

}  // namespace
