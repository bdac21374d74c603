// A demo on the title and a replay watched from the scores screen play a whole game, with the
// player's keys pressed along the way, and leave every kept file as it was: the settings with
// the best, the scores, the last game's replay and the entries' replays.
#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/frame_clock.h"
#include "core/save_location.h"
#include "live_mode_test_support.h"
#include "modes/instances.h"
#include "modes/records.h"
#include "modes/replay_files.h"
#include "replay_test_support.h"
#include "support/capture_stdout.h"
#include "support/temp_dir.h"

namespace {

using live_mode_test::LiveModeTest;

// Takes a picture of a save folder, plays a recorded game through replayMode and compares the
// folder with the picture. The fixture fills a temporary folder, opens the global stores on it and
// only then takes the picture; the test also copies the settings and scores held in memory. Each
// file is compared by bytes and inode, so one replaced by an identical new file still counts as
// changed. The same test runs once as the title's demo and once as a watched replay, which differ
// in where they return to.
struct FileState {
    std::string bytes;
    ino_t inode = 0;
    bool operator==(const FileState& other) const {
        return bytes == other.bytes && inode == other.inode;
    }
};

// Every file under folder, with what it holds and which file it is (a rewrite is a new one).
std::map<std::string, FileState> filesUnder(const std::string& folder) {
    std::map<std::string, FileState> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        struct stat info {};
        ::stat(entry.path().c_str(), &info);
        files[entry.path().string()] = FileState{text.str(), info.st_ino};
    }
    return files;
}

struct PlaybackCase {
    const char* name;
    ReplayMode::Purpose purpose;
};

// GoogleTest finds this by its name and the argument's namespace, and prints the case's name
// instead of its raw bytes.
void PrintTo(const PlaybackCase& c, std::ostream* out) {
    *out << c.name;
}

// LiveModeTest is already the fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PlaybackLeavesRecords : public LiveModeTest,
                              public ::testing::WithParamInterface<PlaybackCase> {
protected:
    void SetUp() override {
        LiveModeTest::SetUp();
        changeState(&startState);
        const std::string saved = folder.file("chutewise");
        // Makes the parent folder too, which the streams below need because they don't create
        // folders.
        std::filesystem::create_directories(saved + "/replays");
        std::ofstream(saveFilePath(saved)) << "version=2\nbest=5\nmuted=0\n";
        std::ofstream(scoresFilePath(saved))
            << "version=2\nclassic.100.1=5 2027-01-01 21 90 c-1 Ann\nname=Ann\n";
        game = recordScriptedGame({"Kept", 21, FrameTimes::steady, Inputs::strongPlayer});
        ASSERT_EQ(saveReplay(saved + "/last-game.replay", game.replay), std::nullopt);
        ASSERT_EQ(saveReplay(saved + "/replays/c-1.replay", game.replay), std::nullopt);
        CaptureStdout quiet;
        records.open(saved);
        keptReplays.open(saved);
        // Comes after records.open, whose best it is given.
        scores.open(saved, records.data().best);
        // Taken after the stores are open, so anything that opening writes isn't blamed on the
        // playback.
        before = filesUnder(saved);
        // Settings, scores, last game and c-1; an empty picture would let the comparison pass
        // without checking a file.
        ASSERT_EQ(before.size(), 4u);
    }
    void TearDown() override {
        LiveModeTest::TearDown();
        keptReplays.open(std::nullopt);
        // The stores are globals that outlive this test, so fresh ones keep later tests from using
        // its folder.
        records = SaveStore();
        scores = ScoreStore();
    }

    TempDir folder;
    RecordedGame game;
    std::map<std::string, FileState> before;
};

TEST_P(PlaybackLeavesRecords, AWholeGamePlayedBackChangesNoKeptFile) {
    const bool demo = GetParam().purpose == ReplayMode::Purpose::demo;
    // Copies: what they were before the playback.
    SaveData settings;
    settings = records.data();
    ScoreTables tables;
    tables = scores.tables();
    replayMode.load(game.replay, GetParam().purpose, demo ? nullptr : &scoresState);
    changeState(&replayMode);
    if (!demo) {
        // The player's own keys while watching: speed, pause and play on.
        replayMode.onKeyboard('4', 0, 0);
        // The second press undoes the first; left paused, the replay would never reach its end.
        replayMode.onAction(Action::kPause);
        replayMode.onAction(Action::kPause);
    }
    CaptureStdout quiet;
    // Set by hand instead of by tick(), so the playback doesn't wait on real time.
    FrameClock::delta = 1.0f;
    // The limit turns a playback that never ends into a failure instead of a hang. The loop also
    // stops if the mode is left without a click.
    for (int pass = 0; pass < 100000 && currentState == &replayMode && !replayMode.over(); ++pass) {
        replayMode.onIdle();
    }
    if (currentState == &replayMode) {
        replayMode.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
    }
    EXPECT_EQ(currentState, demo ? static_cast<State*>(&startState) : &scoresState);
    // Goes back to the title before comparing, so that whatever this switch sets off is counted
    // too.
    changeState(&startState);

    EXPECT_EQ(records.data(), settings);
    EXPECT_EQ(scores.tables(), tables);
    const auto after = filesUnder(folder.file("chutewise"));
    // Catches added files, which the loop below can't see because it walks only the old ones.
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [path, state] : before) {
        const auto found = after.find(path);
        ASSERT_NE(found, after.end()) << path;
        EXPECT_TRUE(found->second == state) << path << " was changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Playbacks, PlaybackLeavesRecords,
                         ::testing::Values(PlaybackCase{"Demo", ReplayMode::Purpose::demo},
                                           PlaybackCase{"Watched", ReplayMode::Purpose::watch}),
                         [](const ::testing::TestParamInfo<PlaybackCase>& info) {
                             return info.param.name;
                         });

}  // namespace
