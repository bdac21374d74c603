#include <GL/gl.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "live_mode_test_support.h"
#include "modes/counter_plates.h"
#include "modes/game_sounds.h"
#include "physics/ramp_grid.h"
#include "render/texture_cache.h"
#include "sound_test_files.h"
#include "support/value_printers.h"

namespace {

using live_mode_test::addPiece;
using live_mode_test::expectCoversTheView;
using live_mode_test::expectWholeInTheView;
using live_mode_test::frame;
using live_mode_test::linesOf;
using live_mode_test::LiveModeTest;
using live_mode_test::Names;
using live_mode_test::PlayedSounds;
using ::testing::ElementsAre;

// Everything a fresh game shows, whatever happened before it.
void expectFreshGame(int enterSeconds) {
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(liveMode.ramps.size(), 40u);
    for (const auto& ramp : liveMode.ramps) {
        EXPECT_FALSE(ramp->active);
    }
    EXPECT_TRUE(liveMode.boxes.empty());
    EXPECT_EQ(liveMode.sortedCount, 0);
    EXPECT_EQ(liveMode.lives, 10);
    EXPECT_THAT(linesOf(liveMode.sortedText.get()), ElementsAre("0 sorted"));
    EXPECT_THAT(linesOf(liveMode.livesText.get()), ElementsAre("Lives: 10"));
    // The first piece is due one and a half seconds after entering, so on a clock of whole seconds
    // it appears at the second one.
    EXPECT_EQ(liveMode.nextSpawnTime, static_cast<float>(enterSeconds) + 1.5f);
    EXPECT_EQ(liveMode.spawnInterval, 4.0f);
}

// A plain TEST, because the fixture would enter a game and fill the ramps and font that must still
// be empty here.
TEST(LiveModeConstruction, LoadsNoSoundsUntilAskedThenTheEightInOrder) {
    // Built before main, the mode opens nothing: main asks for the sounds once the command
    // line is read and the data folder entered.
    EXPECT_EQ(liveMode.sounds.count, 0);
    // Mix_QuerySpec returns how often the audio device has been opened, so 0 means not at all.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "sound output already open";
    live_mode_test::ensureGameSounds();
    ASSERT_EQ(liveMode.sounds.count, 8);
    const char* const names[8] = {GameSound::kBackground, GameSound::kHitRamp,  GameSound::kRampIn,
                                  GameSound::kRampOut,    GameSound::kSpawn,    GameSound::kGood,
                                  GameSound::kBad,        GameSound::kExtraLife};
    for (int i = 0; i < 8; ++i) {
        EXPECT_STREQ(liveMode.sounds.names[i], names[i]) << i;
        EXPECT_NE(liveMode.sounds.samples[i], nullptr) << names[i];
    }
    // Loading the sounds must not start a game: the field and the font stay empty until enter.
    EXPECT_STREQ(liveMode.name, "live");
    EXPECT_TRUE(liveMode.boxes.empty());
    EXPECT_TRUE(liveMode.ramps.empty());
    EXPECT_EQ(liveMode.font.get(), nullptr);
}

TEST_F(LiveModeTest, EnterStartsAFreshGame) {
    expectFreshGame(kEnterSeconds);
    EXPECT_EQ(currentState, &liveMode);
}

struct RampCase {
    int index;
    Point3 start;
    Point3 end;
};

bool rises(const Line& ramp) {
    return ramp.end.y > ramp.start.y;
}

// Lower-left corner of the square a ramp is the diagonal of.
Point3 squareCorner(const Line& ramp) {
    return {std::min(ramp.start.x, ramp.end.x), std::min(ramp.start.y, ramp.end.y), 0.0f};
}

TEST_F(LiveModeTest, EnterBuildsTheRampGridRowByRowFromTheTop) {
    ASSERT_EQ(liveMode.ramps.size(), 40u);
    // The corners and one ramp of each direction in the first two rows.
    const RampCase examples[] = {
        {0, {-301, 112, 0}, {-224, 189, 0}},    {1, {-226, 189, 0}, {-149, 112, 0}},
        {8, {-301, 114, 0}, {-224, 37, 0}},     {7, {224, 189, 0}, {301, 112, 0}},
        {32, {-301, -188, 0}, {-224, -111, 0}}, {39, {224, -111, 0}, {301, -188, 0}}};
    for (const RampCase& c : examples) {
        SCOPED_TRACE("ramp " + std::to_string(c.index));
        EXPECT_EQ(liveMode.ramps[c.index]->start, c.start);
        EXPECT_EQ(liveMode.ramps[c.index]->end, c.end);
    }
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 8; ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
            const Line& ramp = *liveMode.ramps[row * 8 + column];
            // Every ramp crosses a square of the same size from left to right, off and white,
            // its picture matching its direction.
            EXPECT_LT(ramp.start.x, ramp.end.x);
            EXPECT_EQ(ramp.end.x - ramp.start.x, 77.0f);
            EXPECT_EQ(std::fabs(ramp.end.y - ramp.start.y), 77.0f);
            EXPECT_FALSE(ramp.active);
            EXPECT_EQ(ramp.texture,
                      TextureCache::acquire(rises(ramp) ? "./img/ramp2.png" : "./img/ramp1.png"));
            EXPECT_EQ(ramp.color, (Color4{1, 1, 1, 1}));
            // Its neighbours to the right and below slope the other way, one cell further on,
            // their squares overlapping this one's, so mail cannot slip through a join.
            const Point3 corner = squareCorner(ramp);
            if (column < 7) {
                const Line& right = *liveMode.ramps[row * 8 + column + 1];
                EXPECT_NE(rises(right), rises(ramp));
                EXPECT_EQ(squareCorner(right), (Point3{corner.x + 75.0f, corner.y, 0.0f}));
            }
            if (row < 4) {
                const Line& below = *liveMode.ramps[(row + 1) * 8 + column];
                EXPECT_NE(rises(below), rises(ramp));
                EXPECT_EQ(squareCorner(below), (Point3{corner.x, corner.y - 75.0f, 0.0f}));
            }
        }
    }
}

TEST_F(LiveModeTest, EnterSetsUpBothPicturesAndBothTextLines) {
    const struct {
        const Sprite* sprite;
        const char* path;
    } pictures[] = {{&liveMode.background, "./img/bg.jpg"}, {&liveMode.foreground, "./img/fg.png"}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.path);
        EXPECT_EQ(picture.sprite->texture, TextureCache::acquire(picture.path));
        expectCoversTheView(*picture.sprite);
    }
    // The foreground lies over the background exactly, or the bins would not meet the wall.
    EXPECT_EQ(liveMode.foreground.position, liveMode.background.position);
    EXPECT_EQ(liveMode.foreground.scale, liveMode.background.scale);

    ASSERT_NE(liveMode.font.get(), nullptr);
    ASSERT_NE(liveMode.sortedText.get(), nullptr);
    ASSERT_NE(liveMode.livesText.get(), nullptr);
    ASSERT_NE(liveMode.bestText.get(), nullptr);
    EXPECT_EQ(liveMode.font->height, 32.0f);
    // Each text is centred on its plate: the sorted count, the best, the lives; the three share
    // one baseline and one size, whole in the view, dark on the light plates.
    const struct {
        const TextSprite* text;
        float centre;
    } texts[] = {{liveMode.sortedText.get(), -200.0f},
                 {liveMode.bestText.get(), 0.0f},
                 {liveMode.livesText.get(), 200.0f}};
    for (const auto& t : texts) {
        EXPECT_EQ(t.text->font, liveMode.font.get());
        EXPECT_NEAR(t.text->position.x + t.text->width() / 2.0f, t.centre, 0.01f);
        EXPECT_EQ(t.text->position.y, texts[0].text->position.y);
        EXPECT_EQ(t.text->scale, texts[0].text->scale);
        expectWholeInTheView(*t.text);
        EXPECT_LT(t.text->color.r + t.text->color.g + t.text->color.b, 0.5f);
        EXPECT_EQ(t.text->color.a, 1.0f);
    }
}

TEST_F(LiveModeTest, EnterResetsPicturesChangedDuringThePreviousGame) {
    // The two pictures are members that outlive a game, unlike the ramps and mail, so enter has to
    // undo whatever was done to them.
    liveMode.background.color = Color4{1.0f, 0.0f, 0.0f, 0.5f};
    liveMode.background.position = Point3{5.0f, 6.0f, 7.0f};
    liveMode.foreground.angle = 30.0f;
    liveMode.leave(nullptr);
    liveMode.enter(nullptr);
    EXPECT_EQ(liveMode.background.color, (Color4{1, 1, 1, 1}));
    EXPECT_EQ(liveMode.background.position, (Point3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(liveMode.foreground.angle, 0.0f);
}

TEST_F(LiveModeTest, EnterPlaysTheBackgroundLoopOnly) {
    // The fixture's own enter happened before anything was recording, so the game is left and
    // entered again under the recorder.
    liveMode.leave(nullptr);
    PlayedSounds played;
    liveMode.enter(nullptr);
    EXPECT_THAT(played.take(), ElementsAre(GameSound::kBackground));
}

TEST_F(LiveModeTest, LeaveStopsTheBackgroundLoop) {
    // Entry 0 is the background sound. It must be running here, or silence after leave would prove
    // nothing.
    ASSERT_NE(liveMode.sounds.channels[0], 0);
    ASSERT_EQ(soundtest::soundsPlaying(), 1);
    liveMode.leave(nullptr);
    EXPECT_EQ(soundtest::soundsPlaying(), 0);
}

TEST_F(LiveModeTest, LeaveWhilePiecesAreInPlayFreesTheWholeGameButTheFont) {
    addPiece(0, -200.0f, 100.0f);
    addPiece(1, 0.0f, 100.0f);
    frame(kEnterSeconds + 2, 0.03f);  // spawns a third
    ASSERT_EQ(liveMode.boxes.size(), 3u);
    liveMode.ramps[20]->setActive(true);

    const int listBase = liveMode.font->listBase;
    const std::vector<GLuint> textures(liveMode.font->textures.get(),
                                       liveMode.font->textures.get() + 128);
    ASSERT_TRUE(glIsList(static_cast<GLuint>(listBase + 'A')));

    EXPECT_TRUE(liveMode.leave(nullptr));

    EXPECT_TRUE(liveMode.boxes.empty());
    EXPECT_TRUE(liveMode.ramps.empty());
    EXPECT_EQ(liveMode.font.get(), nullptr);
    EXPECT_EQ(liveMode.sortedText.get(), nullptr);
    EXPECT_EQ(liveMode.livesText.get(), nullptr);
    EXPECT_EQ(liveMode.bestText.get(), nullptr);
    // The font is the run's, kept for the next game and the game-over screen.
    EXPECT_EQ(liveMode.runFont()->listBase, listBase);
    for (int c = 0; c < 128; ++c) {
        EXPECT_TRUE(glIsList(static_cast<GLuint>(listBase + c))) << c;
    }
    EXPECT_TRUE(glIsTexture(textures['A']));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(LiveModeTest, ASecondGameStartsLikeTheFirst) {
    // Play the first game a little: switch ramps, spawn, sort and lose pieces.
    liveMode.onMouse(0, 1, 420, 317);
    // Button 0 with state 1 is a release of the left button. Pixel (420, 317) is (20, -17) in the
    // field, which lies on ramp 20.
    ASSERT_TRUE(liveMode.ramps[20]->active);
    addPiece(0, -150.0f, -260.0f);
    addPiece(2, 0.0f, -260.0f);
    addPiece(1, 200.0f, 100.0f);
    frame(kEnterSeconds + 3, 0.03f);
    // Of the two pieces at the bottom one is sorted and the other costs a life. The piece at y 100
    // stays in play and the frame spawns one more, which makes two.
    ASSERT_EQ(liveMode.sortedCount, 1);
    ASSERT_EQ(liveMode.lives, 9);
    ASSERT_EQ(liveMode.boxes.size(), 2u);

    const int secondEnter = kEnterSeconds + 57;
    // The clock is set before the change of state because enter reckons the first spawn from it,
    // here kEnterSeconds + 58.5.
    FrameClock::seconds = secondEnter;
    changeState(&endState);
    changeState(&liveMode);

    expectFreshGame(secondEnter);
    EXPECT_EQ(liveMode.ramps[20]->color, (Color4{1, 1, 1, 1}));
}

TEST_F(LiveModeTest, EachGameIsPlayedInTheModeChosenBeforeItStarts) {
    EXPECT_EQ(liveMode.mode(), GameMode::kClassic);
    for (const GameMode mode : {GameMode::kRush, GameMode::kClassic, GameMode::kRush}) {
        liveMode.chooseMode(mode);
        // The game in play keeps its mode; the next one starts in the chosen one.
        EXPECT_NE(liveMode.mode(), mode);
        changeState(&endState);
        changeState(&liveMode);
        EXPECT_EQ(liveMode.mode(), mode);
        expectFreshGame(FrameClock::seconds);
    }
    liveMode.chooseMode(GameMode::kClassic);
}

// A rectangle in logical units.
struct Area {
    float left, bottom, right, top;
    bool overlaps(const Area& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

Area areaOf(const Sprite& plate) {
    return {plate.position.x - plate.scale.x / 2.0f, plate.position.y - plate.scale.y / 2.0f,
            plate.position.x + plate.scale.x / 2.0f, plate.position.y + plate.scale.y / 2.0f};
}

// Where the mail comes in (a piece 50 wide over x -200, 0 or 200, out of a chute whose brass
// frame the background draws about 86 wide at the top, falling down to the top ramps), the top
// ramps and the counters under the bins: what a sign must not hide.
const struct {
    const char* name;
    Area area;
} kKeptClear[] = {
    {"left column", {-225.0f, -300.0f, -175.0f, 300.0f}},
    {"middle column", {-25.0f, -300.0f, 25.0f, 300.0f}},
    {"right column", {175.0f, -300.0f, 225.0f, 300.0f}},
    {"left chute", {-243.0f, 255.0f, -157.0f, 300.0f}},
    {"middle chute", {-43.0f, 255.0f, 43.0f, 300.0f}},
    {"right chute", {157.0f, 255.0f, 243.0f, 300.0f}},
    {"top ramps", {-400.0f, -300.0f, 400.0f, kRampGridTop + kRampSpan + 2.0f}},
};

// Rush and a slower speed say so in the top-right corner, in small signs one below the other,
// each inside its plate, and no plate covers the mail coming in, the ramps, the counters or
// the other sign.
TEST_F(LiveModeTest, TheSignsSitInTheCornerClearOfTheMailTheCountersAndEachOther) {
    EXPECT_EQ(liveMode.modeText, nullptr) << "Classic has no sign";
    struct Case {
        GameMode mode;
        int speed;
        bool modeSign;
        bool speedSign;
    };
    const Case cases[] = {
        {GameMode::kRush, kFullSpeed, true, false}, {GameMode::kRush, 75, true, true},
        {GameMode::kRush, 50, true, true},          {GameMode::kClassic, 75, false, true},
        {GameMode::kClassic, 50, false, true},      {GameMode::kClassic, kFullSpeed, false, false},
    };
    for (const Case& c : cases) {
        liveMode.chooseMode(c.mode);
        records.change([&c](SaveData& kept) { kept.speed = c.speed; });
        changeState(&endState);
        changeState(&liveMode);
        const std::string what = std::string(gameModeName(c.mode)) + " " + std::to_string(c.speed);
        SCOPED_TRACE(what);
        ASSERT_EQ(liveMode.modeText != nullptr, c.modeSign);
        ASSERT_EQ(liveMode.speedText != nullptr, c.speedSign);
        if (c.modeSign) {
            EXPECT_EQ(linesOf(liveMode.modeText.get()), Names{"Rush"});
        }
        if (c.speedSign) {
            EXPECT_EQ(linesOf(liveMode.speedText.get()),
                      Names{"Speed " + std::to_string(c.speed) + " %"});
        }
        std::vector<std::pair<const TextSprite*, Area>> signs;
        if (c.speedSign) {
            signs.emplace_back(liveMode.speedText.get(), areaOf(liveMode.speedPlate));
        }
        if (c.modeSign) {
            signs.emplace_back(liveMode.modeText.get(), areaOf(liveMode.modePlate));
        }
        for (const auto& [text, plate] : signs) {
            SCOPED_TRACE(text->lines.front());
            expectWholeInTheView(*text);
            // Small, but readable at 800x600, where a unit is a pixel.
            EXPECT_LE(text->scale.y, 24.0f);
            EXPECT_GE(text->scale.y, 14.0f);
            // Capitals about 0.7 of the scale tall, descenders about 0.25 below the baseline.
            const float baseline = text->position.y - text->lineSpacing * text->scale.y;
            EXPECT_GE(text->position.x, plate.left);
            EXPECT_LE(text->position.x + text->width(), plate.right);
            EXPECT_LE(baseline + 0.7f * text->scale.y, plate.top) << "the capitals";
            EXPECT_GE(baseline - 0.25f * text->scale.y, plate.bottom) << "the descenders";
            EXPECT_LE(plate.right, 400.0f);
            EXPECT_LE(plate.top, 300.0f);
            for (const auto& clear : kKeptClear) {
                EXPECT_FALSE(plate.overlaps(clear.area)) << "covers the " << clear.name;
            }
            EXPECT_GT(plate.bottom, counter_plates::kTextY) << "reaches the counters";
        }
        if (signs.size() == 2) {
            EXPECT_FALSE(signs[0].second.overlaps(signs[1].second)) << "the signs overlap";
            EXPECT_GE(signs[0].second.bottom, signs[1].second.top) << "the speed comes first";
        }
    }
    liveMode.chooseMode(GameMode::kRush);
    changeState(&endState);
    changeState(&liveMode);
    ASSERT_NE(liveMode.modeText, nullptr);
    liveMode.leave(nullptr);
    EXPECT_EQ(liveMode.modeText, nullptr) << "leave frees the sign";
    currentState = nullptr;
}

// --mode holds for the run, unkept, until the player picks a mode on the menu; what the player
// picks is kept, and is the mode of later runs.
TEST_F(LiveModeTest, TheRunsModeHoldsUntilAModeIsPickedAndOnlyThePickIsKept) {
    struct Step {
        const char* what;
        std::optional<GameMode> forRun;  // set as --mode does, before the pick
        std::optional<GameMode> pick;    // picked on the menu
        GameMode chosen;
        int kept;
    };
    const Step steps[] = {
        {"nothing yet", std::nullopt, std::nullopt, GameMode::kClassic, 0},
        {"--mode rush", GameMode::kRush, std::nullopt, GameMode::kRush, 0},
        {"then Classic picked", std::nullopt, GameMode::kClassic, GameMode::kClassic, 0},
        {"then Rush picked", std::nullopt, GameMode::kRush, GameMode::kRush, 1},
        {"--mode classic over a kept Rush", GameMode::kClassic, std::nullopt, GameMode::kClassic,
         1},
        {"then Rush picked", std::nullopt, GameMode::kRush, GameMode::kRush, 1},
    };
    for (const Step& step : steps) {
        if (step.forRun) {
            liveMode.modeForRun = step.forRun;
        }
        if (step.pick) {
            liveMode.chooseMode(*step.pick);
        }
        EXPECT_EQ(liveMode.chosenMode(), step.chosen) << step.what;
        EXPECT_EQ(records.data().mode, step.kept) << step.what;
        EXPECT_EQ(liveMode.modeForRun.has_value(), step.forRun.has_value()) << step.what;
    }
    // A mode kept by an earlier run is the one played.
    records = SaveStore();
    records.change([](SaveData& kept) { kept.mode = gameModeNumber(GameMode::kRush); });
    EXPECT_EQ(liveMode.chosenMode(), GameMode::kRush);
    changeState(&endState);
    changeState(&liveMode);
    EXPECT_EQ(liveMode.mode(), GameMode::kRush);
    liveMode.modeForRun.reset();
}

}  // namespace
