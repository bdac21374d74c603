// Every file the game reads, broken in turn in six ways (pictures in a few more), under the
// real binary: the game tells of the file in one line, with its reason, reaches the live game,
// plays on and ends with code 0 on Escape. With a picture broken the game must still be seen
// and played: the ramps that are on, the falling mail and the counters show. Sound effects far
// too long to decode whole are tried alone and three at once. A replay broken the same ways is
// refused in one line by --check-replay and --replay, and a broken demo leaves the title as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/capture_stdout.h"
#include "support/game_process.h"
#include "support/temp_dir.h"
#include "unit/font_test_files.h"
#include "unit/picture_test_files.h"

namespace {

const std::string kGameDir = CHUTEWISE_GAME_DIR;
// Far beyond what the game needs for any of its files; a picture or sound bomb would pass it.
constexpr long kMaxPeakMegabytes = 1024;
// The game itself peaks near 130 MB; reading a refused 16 MB sound may add that much again.
// Decoded whole, one long effect took about 1 GB and three up to 2.7 GB.
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer pads every block and holds freed ones in a quarantine of up to 256 MB, so
// the same run peaks higher there; a long effect decoded whole would still be far over it.
constexpr long kMaxPeakMegabytesWithLongEffects = 300 + 256;
#else
constexpr long kMaxPeakMegabytesWithLongEffects = 300;
#endif
constexpr double kStateTimeout = 60.0;

enum class Damage {
    empty,
    truncated,
    randomBytes,
    otherType,
    folder,
    hugeHeader,
    missing,       // pictures only
    badCrc,        // PNG only: the pixels' chunk fails its checksum
    shortPalette,  // PNG only: one palette colour for 8-bit pixels that index past it
    longEffect,    // WAV only: an effect far too long to decode whole
};

const char* damageName(Damage damage) {
    switch (damage) {
        case Damage::empty:
            return "Empty";
        case Damage::truncated:
            return "Truncated";
        case Damage::randomBytes:
            return "RandomBytes";
        case Damage::otherType:
            return "OtherType";
        case Damage::folder:
            return "Folder";
        case Damage::hugeHeader:
            return "HugeHeader";
        case Damage::missing:
            return "Missing";
        case Damage::badCrc:
            return "BadCrc";
        case Damage::shortPalette:
            return "ShortPalette";
        case Damage::longEffect:
            return "LongEffect";
    }
    return "";
}

struct GameFile {
    const char* path;    // in the game folder
    const char* name;    // how the game's lines name it
    bool readEveryGame;  // read in every game that reaches the live screen and switches ramps
    // Drawn only over the ramp under the pointer, so the screen is looked at with the pointer
    // on each slant of ramp too.
    bool drawnUnderThePointer = false;
    // How often such a game reads it: once, or once for each screen that reads it anew.
    int readsPerGame = 1;
};

// The letters are read as mail of their kind first falls, the end picture at game over:
// a short game need not get to them.
const GameFile kFiles[] = {
    {"img/splash.jpg", "./img/splash.jpg", true},
    {"img/panel.png", "./img/panel.png", true},
    {"img/highlight.png", "./img/highlight.png", true},
    {"img/instructions.jpg", "./img/instructions.jpg", true},
    {"img/bg.jpg", "./img/bg.jpg", true},
    {"img/fg.png", "./img/fg.png", true},
    {"img/ramp1.png", "./img/ramp1.png", true},
    {"img/ramp2.png", "./img/ramp2.png", true},
    {"img/ramp1on.png", "./img/ramp1on.png", true},
    {"img/ramp2on.png", "./img/ramp2on.png", true},
    {"img/ramp1glow.png", "./img/ramp1glow.png", true, true, 1},
    {"img/ramp2glow.png", "./img/ramp2glow.png", true, true, 1},
    {"img/letter1.jpg", "./img/letter1.jpg", false},
    {"img/letter2.jpg", "./img/letter2.jpg", false},
    {"img/letter3.jpg", "./img/letter3.jpg", false},
    {"img/end.jpg", "./img/end.jpg", false},
    {"sounds/bg.mp3", "./sounds/bg.mp3", true},
    {"sounds/hitramp.wav", "./sounds/hitramp.wav", true},
    {"sounds/rampin.wav", "./sounds/rampin.wav", true},
    {"sounds/rampout.wav", "./sounds/rampout.wav", true},
    {"sounds/spawn.wav", "./sounds/spawn.wav", true},
    {"sounds/good.wav", "./sounds/good.wav", true},
    {"sounds/bad.wav", "./sounds/bad.wav", true},
    {"sounds/elife.wav", "./sounds/elife.wav", true},
    // The title's menu and the live game each make their own text from it.
    {"ARIBLK.TTF", "ARIBLK.TTF", true, false, 2},
};

struct Case {
    std::vector<GameFile> files;  // all broken the same way
    Damage damage;
    long maxPeakMegabytes = kMaxPeakMegabytes;
};

void PrintTo(const Case& c, std::ostream* os) {
    for (const GameFile& file : c.files) {
        *os << file.path << " ";
    }
    *os << damageName(c.damage);
}

const GameFile& fileAt(const char* path) {
    for (const GameFile& file : kFiles) {
        if (std::string(file.path) == path) {
            return file;
        }
    }
    throw std::invalid_argument(path);
}

bool isPicture(const GameFile& file) {
    return std::string(file.path).rfind("img/", 0) == 0;
}

bool isPng(const GameFile& file) {
    const std::string path = file.path;
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const GameFile& file : kFiles) {
        for (const Damage damage : {Damage::empty, Damage::truncated, Damage::randomBytes,
                                    Damage::otherType, Damage::folder, Damage::hugeHeader}) {
            cases.push_back({{file}, damage});
        }
        if (isPicture(file)) {
            cases.push_back({{file}, Damage::missing});
        }
        if (isPng(file)) {
            cases.push_back({{file}, Damage::badCrc});
            cases.push_back({{file}, Damage::shortPalette});
        }
    }
    cases.push_back(
        {{fileAt("sounds/hitramp.wav")}, Damage::longEffect, kMaxPeakMegabytesWithLongEffects});
    cases.push_back(
        {{fileAt("sounds/good.wav"), fileAt("sounds/bad.wav"), fileAt("sounds/elife.wav")},
         Damage::longEffect,
         kMaxPeakMegabytesWithLongEffects});
    return cases;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A file of another of the game's types in this one's place.
std::string otherTypeFor(const std::string& path) {
    if (endsWith(path, ".jpg") || endsWith(path, ".TTF")) {
        return readFile(kGameDir + "/img/ramp1.png");
    }
    if (endsWith(path, ".png")) {
        return readFile(kGameDir + "/img/letter1.jpg");
    }
    if (endsWith(path, ".wav")) {
        return readFile(kGameDir + "/sounds/bg.mp3");
    }
    return readFile(kGameDir + "/sounds/rampin.wav");
}

// A header that promises far more than the file holds: a picture of 30000 by 30000, a WAV at
// 1 Hz (resampled a 44100-fold), an MP3 of eleven minutes of the tiniest frames there are, a
// font whose units per em make every glyph 32 times too large.
std::string hugeHeaderFor(const std::string& path, std::string original) {
    if (endsWith(path, ".jpg") || endsWith(path, ".png")) {
        return picture_files::withHeaderSize(original, 30000, 30000);
    }
    if (endsWith(path, ".wav")) {
        const std::size_t format = original.find("fmt ");
        if (format != std::string::npos) {
            original.replace(format + 12, 4, std::string("\x01\0\0\0", 4));
        }
        return original;
    }
    if (endsWith(path, ".mp3")) {
        const std::string frame = std::string("\xFF\xE2\x18\x00", 4) + std::string(68, '\0');
        std::string frames;
        for (int i = 0; i < 9200; ++i) {
            frames += frame;
        }
        return frames;
    }
    return truetype_edit::withUnitsPerEm(original, 64);
}

// An effect accepted by its header and just under the 16 MB cap on a sound file: 8-bit mono
// at 8000 Hz, so it plays 35 minutes and would be some 700 MB at the output's rate.
std::string longEffect() {
    const uint32_t dataBytes = (16u << 20) - 1024;
    std::string header = "RIFF";
    const auto put32 = [&header](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            header.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    };
    put32(36 + dataBytes);
    header += "WAVEfmt ";
    put32(16);
    header += std::string("\x01\0\x01\0", 4);  // integer PCM, one channel
    put32(8000);                               // frames a second
    put32(8000);                               // bytes a second
    header += std::string("\x01\0\x08\0", 4);  // one byte a frame, eight bits a sample
    header += "data";
    put32(dataBytes);
    return header + std::string(dataBytes, '\x80');
}

std::string randomBytes(std::size_t size) {
    std::string out;
    uint32_t state = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        out.push_back(static_cast<char>(state >> 24));
    }
    return out;
}

bool damage(const std::string& dir, const GameFile& file, Damage how) {
    const std::string target = dir + "/" + file.path;
    const std::string original = readFile(target);
    if (original.empty() || std::remove(target.c_str()) != 0) {
        return false;
    }
    std::string bytes;
    switch (how) {
        case Damage::empty:
            break;
        case Damage::truncated:
            bytes = original.substr(0, original.size() / 2);
            break;
        case Damage::randomBytes:
            bytes = randomBytes(std::min<std::size_t>(original.size(), 65536));
            break;
        case Damage::otherType:
            bytes = otherTypeFor(target);
            break;
        case Damage::folder:
            return mkdir(target.c_str(), 0755) == 0;
        case Damage::hugeHeader:
            bytes = hugeHeaderFor(target, original);
            break;
        case Damage::missing:
            return true;
        case Damage::badCrc:
            bytes = picture_files::withBadCrc(original);
            break;
        case Damage::shortPalette:
            bytes = picture_files::palettePng(64, 64, {picture_files::kRed}, 255);
            break;
        case Damage::longEffect:
            bytes = longEffect();
            break;
    }
    std::ofstream(target, std::ios::binary) << bytes;
    return true;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

bool isProblemLine(const std::string& line) {
    return line.rfind("Couldn't", 0) == 0 || line.rfind("ERROR", 0) == 0 ||
           line.find("failed") != std::string::npos || line.rfind("Glyph", 0) == 0;
}

// A sound's or the font's line that names a file it could not load goes on, after the name,
// to say why. (A picture's line is held to the same by givesReason below.)
bool givesAReason(const std::string& line, const GameFile& file) {
    const std::size_t name = line.find(file.name);
    if (name == std::string::npos) {
        return true;  // not this file's line
    }
    const std::size_t after = name + std::string(file.name).size();
    const bool loadLine = line.rfind("Couldn't load sound", 0) == 0 || line.rfind("FT_", 0) == 0;
    if (!loadLine || line.find(" left out") != std::string::npos) {
        return true;  // a glyph line gives its reason first
    }
    return line.compare(after, 2, ": ") == 0 && line.size() > after + 2;
}

// The lines that tell of this file: its load line, good or bad.
int linesAbout(const std::vector<std::string>& lines, const GameFile& file) {
    const std::string path = file.name;
    std::string soundName;
    if (path.rfind("./sounds/", 0) == 0) {
        soundName = path.substr(9, path.size() - 13);
    }
    int count = 0;
    for (const std::string& line : lines) {
        const bool names = line.find(path) != std::string::npos ||
                           (!soundName.empty() && (line == "Loaded sound " + soundName ||
                                                   line == "Loaded loop " + soundName));
        count += names ? 1 : 0;
    }
    return count;
}

bool waitForOutput(GameProcess& game, const std::string& text, double seconds) {
    const int steps = static_cast<int>(seconds / 0.1);
    for (int i = 0; i < steps; ++i) {
        if (game.output().find(text) != std::string::npos) {
            return true;
        }
        if (!game.running()) {
            return false;
        }
        GameProcess::sleepSeconds(0.1);
    }
    return false;
}

// Peak resident memory of a running process, in megabytes; -1 if it cannot be read.
long peakMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6) / 1024;
        }
    }
    return -1;
}

class CorruptFile : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // No sound device is needed to show that a broken sound is survived.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = copyGameFolder(kGameDir);
    }
    void TearDown() override { removeFolder(dir); }

    std::string dir;
};

// Pixels of two ramps of opposite slant: ramp 20 and its right-hand neighbour.
constexpr int kRampX[2] = {420, 512};
constexpr int kRampY[2] = {317, 300};
// Off the field, where the pointer lights up no ramp.
constexpr int kAsideX = 50;
constexpr int kAsideY = 300;
constexpr double kScreenTimeout = 30.0;

// The lit ramp's orange, in its picture and in the bar that stands in for it.
bool isOrange(const Rgb& p) {
    return p.r >= 180 && p.g >= 70 && p.g <= 210 && p.b <= 110 && p.r - p.b >= 120;
}

// A flat white quad where a picture failed; no picture around the ramps is this light.
bool isWhite(const Rgb& p) {
    return p.r > 235 && p.g > 235 && p.b > 235;
}

double shareAroundRamp(const Screenshot& shot, int ramp, bool (*counts)(const Rgb&)) {
    int counted = 0;
    int all = 0;
    for (int y = kRampY[ramp] - 30; y < kRampY[ramp] + 30; ++y) {
        for (int x = kRampX[ramp] - 30; x < kRampX[ramp] + 30; ++x) {
            counted += counts(shot.at(x, y)) ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(counted) / all;
}

double orangeShareAroundRamp(const Screenshot& shot, int ramp) {
    return shareAroundRamp(shot, ramp, isOrange);
}

int luminance(const Rgb& p) {
    return (p.r * 3 + p.g * 6 + p.b) / 10;
}

// A counter is readable when its plate holds both text and ground, far apart in brightness.
bool counterReadable(const Screenshot& shot, int centreX) {
    int darkest = 255;
    int brightest = 0;
    for (int y = 545; y < 582; ++y) {
        for (int x = centreX - 70; x < centreX + 70; ++x) {
            const int l = luminance(shot.at(x, y));
            darkest = std::min(darkest, l);
            brightest = std::max(brightest, l);
        }
    }
    if (brightest - darkest < 120) {
        return false;
    }
    int dark = 0;
    int all = 0;
    for (int y = 545; y < 582; ++y) {
        for (int x = centreX - 70; x < centreX + 70; ++x) {
            dark += luminance(shot.at(x, y)) < (darkest + brightest) / 2 ? 1 : 0;
            ++all;
        }
    }
    return dark > all / 50 && dark < all - all / 50;
}

// Falling mail shows as pixels of the field that change from one shot to the next.
bool mailMoves(const Screenshot& before, const Screenshot& after) {
    int changed = 0;
    for (int y = 10; y < 470; ++y) {
        for (int x = 110; x < 690; ++x) {
            const Rgb p = before.at(x, y);
            const Rgb q = after.at(x, y);
            changed +=
                std::abs(p.r - q.r) > 40 || std::abs(p.g - q.g) > 40 || std::abs(p.b - q.b) > 40
                    ? 1
                    : 0;
        }
    }
    return changed >= 150;
}

// What the live game shows with both ramps on (or only the second), the pointer on the given
// ramp (or on none, -1): what is missing, empty when all is seen. Under the pointer the ramp's
// light shows, or nothing where it failed, never a white square over the field around it.
std::string unseen(const Screenshot& before, const Screenshot& shot, bool bothOn,
                   int pointerOnRamp) {
    if (shot.width != 800 || shot.height != 600) {
        return "no shot of 800 by 600";
    }
    std::string missing;
    if (orangeShareAroundRamp(shot, 1) < 0.05) {
        missing += " the second ramp on;";
    }
    if (bothOn && orangeShareAroundRamp(shot, 0) < 0.05) {
        missing += " the first ramp on;";
    }
    if (!bothOn && orangeShareAroundRamp(shot, 0) > 0.03) {
        missing += " the first ramp off;";
    }
    for (const int centre : {200, 400, 600}) {
        if (!counterReadable(shot, centre)) {
            missing += " the counter at " + std::to_string(centre) + ";";
        }
    }
    if (!mailMoves(before, shot)) {
        missing += " falling mail;";
    }
    if (pointerOnRamp >= 0 && shareAroundRamp(shot, pointerOnRamp, isWhite) > 0.25) {
        missing += " the field around the ramp under the pointer;";
    }
    return missing;
}

// Waits for a pair of shots a little apart that show everything; the last miss otherwise.
std::string waitUntilSeen(GameProcess& game, bool bothOn, int pointerOnRamp) {
    std::string missing = "nothing shot";
    const int tries = static_cast<int>(kScreenTimeout / 0.5);
    for (int i = 0; i < tries && !missing.empty() && game.running(); ++i) {
        const Screenshot before = game.screenshot();
        GameProcess::sleepSeconds(0.2);
        missing = unseen(before, game.screenshot(), bothOn, pointerOnRamp);
    }
    return missing;
}

struct PointerPlace {
    int x;
    int y;
    int ramp;  // the ramp under the pointer there, -1 for none
};

// Where the pointer rests while the screen is looked at: off the field, and for a picture
// drawn under the pointer, on each of the two ramps as well.
std::vector<PointerPlace> pointerPlaces(const GameFile& file) {
    std::vector<PointerPlace> places{{kAsideX, kAsideY, -1}};
    if (file.drawnUnderThePointer) {
        places.push_back({kRampX[0], kRampY[0], 0});
        places.push_back({kRampX[1], kRampY[1], 1});
    }
    return places;
}

// Every line about a picture that failed says why, after the path.
bool givesReason(const std::string& line) {
    const std::string start = "Couldn't load texture ";
    if (line.rfind(start, 0) != 0) {
        return true;
    }
    const std::size_t colon = line.find(": ", start.size());
    return colon != std::string::npos && colon + 2 < line.size();
}

TEST_P(CorruptFile, IsToldOnceWithItsReasonAndTheGamePlaysOn) {
    const Case& c = GetParam();
    for (const GameFile& file : c.files) {
        ASSERT_TRUE(damage(dir, file, c.damage)) << "could not damage " << file.path;
    }
    GameProcess game(dir);
    ASSERT_TRUE(game.waitForWindow(kStateTimeout)) << game.output();

    game.click(400, 300);
    ASSERT_TRUE(waitForOutput(game, "./img/instructions.jpg", kStateTimeout)) << game.output();
    game.click(400, 300);
    // The live game reads its background as it is entered.
    ASSERT_TRUE(waitForOutput(game, "./img/bg.jpg", kStateTimeout)) << game.output();
    // Both slants of ramp switched on, one of them off again.
    game.click(kRampX[0], kRampY[0]);
    game.click(kRampX[1], kRampY[1]);
    // The first piece of mail falls: its letter picture is read.
    ASSERT_TRUE(waitForOutput(game, "./img/letter", kStateTimeout)) << game.output();
    const std::vector<PointerPlace> places =
        isPicture(c.files.front()) ? pointerPlaces(c.files.front()) : std::vector<PointerPlace>{};
    for (const PointerPlace& place : places) {
        game.moveTo(place.x, place.y);
        EXPECT_EQ(waitUntilSeen(game, true, place.ramp), "")
            << "not seen, pointer at " << place.x << ", " << place.y;
    }
    game.click(kRampX[0], kRampY[0]);
    for (const PointerPlace& place : places) {
        game.moveTo(place.x, place.y);
        EXPECT_EQ(waitUntilSeen(game, false, place.ramp), "")
            << "not seen, pointer at " << place.x << ", " << place.y;
    }
    ASSERT_TRUE(game.running()) << game.output();
    const long peak = peakMegabytes(game.pid());
    game.key("Escape");
    const std::optional<int> code = game.waitForExit(kStateTimeout);
    ASSERT_TRUE(code.has_value()) << "still running after Escape\n" << game.output();

    const std::string output = game.output();
    EXPECT_EQ(*code, 0) << output;
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, c.maxPeakMegabytes) << "MB at the peak";
    const std::vector<std::string> lines = linesOf(output);
    for (const GameFile& file : c.files) {
        const int about = linesAbout(lines, file);
        if (file.readEveryGame) {
            EXPECT_EQ(about, file.readsPerGame) << output;
        } else {
            EXPECT_LE(about, 1) << output;
        }
    }
    for (const std::string& line : lines) {
        if (!isProblemLine(line)) {
            continue;
        }
        EXPECT_TRUE(givesReason(line)) << "no reason: " << line;
        bool named = false;
        for (const GameFile& file : c.files) {
            named = named || line.find(file.name) != std::string::npos;
            EXPECT_TRUE(givesAReason(line, file)) << "no reason given: " << line;
        }
        EXPECT_TRUE(named) << "not about a broken file: " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, CorruptFile, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const GameFile& file : info.param.files) {
                                 for (const char* p = file.path; *p != '\0'; ++p) {
                                     name +=
                                         std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                                 }
                                 name += "_";
                             }
                             return name + damageName(info.param.damage);
                         });

// A replay broken in each of the ways a data file is, and in the ways only a replay can be.
enum class ReplayDamage {
    empty,
    truncated,
    randomBytes,
    otherType,
    folder,
    oversized,
    pipe,
    missing,
    newerFormat,
    otherVersion,
    changedState
};

struct ReplayCase {
    const char* name;
    ReplayDamage damage;
    const char* reason;  // what the line says after the file's name
};

void PrintTo(const ReplayCase& c, std::ostream* os) {
    *os << c.name;
}

// The game's own recording, the shipped demo, with what the case does to it.
bool damageReplay(const std::string& path, ReplayDamage how) {
    std::string bytes = readFile(kGameDir + "/demo/attract.replay");
    if (bytes.empty()) {
        return false;
    }
    const auto replace = [&bytes](const std::string& from, const std::string& to) {
        const std::size_t at = bytes.find(from);
        if (at != std::string::npos) {
            bytes.replace(at, from.size(), to);
        }
    };
    switch (how) {
        case ReplayDamage::empty:
            bytes.clear();
            break;
        case ReplayDamage::truncated:
            bytes.resize(bytes.size() / 2);
            break;
        case ReplayDamage::randomBytes:
            bytes = randomBytes(bytes.size());
            break;
        case ReplayDamage::otherType:
            bytes = readFile(kGameDir + "/img/ramp1.png");
            break;
        case ReplayDamage::folder:
            return mkdir(path.c_str(), 0755) == 0;
        case ReplayDamage::oversized:
            bytes += std::string((32u << 20) + 1, 'f');
            break;
        case ReplayDamage::pipe:
            return mkfifo(path.c_str(), 0644) == 0;
        case ReplayDamage::missing:
            return true;
        case ReplayDamage::newerFormat:
            replace("chutewise replay 1\n", "chutewise replay 7\n");
            break;
        case ReplayDamage::otherVersion:
            replace("\ngame ", "\ngame 0.0.1-");
            break;
        case ReplayDamage::changedState: {
            // The state recorded after the 1000th frame: the check must find it there.
            std::size_t at = 0;
            for (int frame = 0; frame < 1000 && at != std::string::npos; ++frame) {
                at = bytes.find("\nf ", at + 1);
            }
            const std::size_t end = at == std::string::npos ? at : bytes.find('\n', at + 1);
            if (end == std::string::npos) {
                return false;
            }
            bytes[end - 1] = bytes[end - 1] == '0' ? '1' : '0';
            break;
        }
    }
    std::ofstream(path, std::ios::binary) << bytes;
    return true;
}

class CorruptReplay : public ::testing::TestWithParam<ReplayCase> {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    TempDir folder;
};

TEST_P(CorruptReplay, IsRefusedInOneLineByTheCheckAndThePlayback) {
    const ReplayCase& c = GetParam();
    const std::string path = folder.file("broken.replay");
    ASSERT_TRUE(damageReplay(path, c.damage));
    const std::string game = "cd " + kGameDir + " && timeout 60 ./chutewise ";

    const CommandResult check = runCommand(game + "--check-replay " + path + " 2>&1");
    EXPECT_EQ(check.exitCode, 1) << check.output;
    EXPECT_EQ(check.output.rfind(path + ": ", 0), 0u) << check.output;
    EXPECT_NE(check.output.find(c.reason), std::string::npos) << check.output;
    EXPECT_EQ(linesOf(check.output).size(), 1u) << check.output;

    // Refused before any window opens: no display is needed for the answer.
    const CommandResult watch =
        runCommand(game + "--replay " + path + " -display :none 2>&1 >/dev/null");
    if (c.damage == ReplayDamage::changedState) {
        // Readable, so it plays; how it goes another way is the playback's to show.
        EXPECT_NE(watch.exitCode, 0) << "no display to play on";
        return;
    }
    EXPECT_EQ(watch.exitCode, 1) << watch.output;
    EXPECT_EQ(watch.output.rfind("chutewise: can't play " + path + ": ", 0), 0u) << watch.output;
    EXPECT_NE(watch.output.find(c.reason), std::string::npos) << watch.output;
    EXPECT_EQ(linesOf(watch.output).size(), 1u) << watch.output;
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, CorruptReplay,
    ::testing::Values(
        ReplayCase{"Empty", ReplayDamage::empty, "not a chutewise replay"},
        ReplayCase{"Truncated", ReplayDamage::truncated, "cut short"},
        ReplayCase{"RandomBytes", ReplayDamage::randomBytes, "not a chutewise replay"},
        ReplayCase{"OtherType", ReplayDamage::otherType, "not a chutewise replay"},
        ReplayCase{"Folder", ReplayDamage::folder, ": "},
        ReplayCase{"Oversized", ReplayDamage::oversized, ": "},
        ReplayCase{"Pipe", ReplayDamage::pipe, ": "},
        ReplayCase{"Missing", ReplayDamage::missing, "no such file"},
        ReplayCase{"NewerFormat", ReplayDamage::newerFormat, "replay format 7"},
        ReplayCase{"OtherVersion", ReplayDamage::otherVersion, "recorded by chutewise 0.0.1-"},
        ReplayCase{"ChangedState", ReplayDamage::changedState, "replay differs at frame 1000: "}),
    [](const auto& info) { return std::string(info.param.name); });

// The title's demo broken, and the kept replay too: after the quiet time the title says so
// once and stays; the game goes on and ends as ever.
TEST(CorruptDemo, LeavesTheTitleAsItIsWithOneLine) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string dir = copyGameFolder(kGameDir);
    ASSERT_TRUE(damageReplay(dir + "/demo/attract.replay", ReplayDamage::truncated));
    const TempDir dataHome;
    ASSERT_TRUE(damageReplay(dataHome.path() + "/chutewise", ReplayDamage::folder));
    ASSERT_TRUE(
        damageReplay(dataHome.file("chutewise/last-game.replay"), ReplayDamage::randomBytes));
    {
        GameProcess game(dir, dataHome.path());
        ASSERT_TRUE(game.waitForWindow(kStateTimeout)) << game.output();
        const Screenshot title = game.screenshot();
        ASSERT_TRUE(game.waitForOutput("No demo to show: ./demo/attract.replay: ", 45.0))
            << game.output();
        EXPECT_LT(meanAbsoluteDifference(title, game.screenshot(), 0, 0, 800, 600), 1.0);
        game.key("Escape");
        EXPECT_EQ(game.waitForExit(kStateTimeout), 0) << game.output();
        EXPECT_EQ(countLinesStartingWith(game.output(), "No demo to show"), 1) << game.output();
    }
    removeFolder(dir);
}

}  // namespace

namespace {

// The scores file in the data folder, broken the same ways. The game tells of it once, starts
// from an empty table, plays on, and never writes over what it found before a game ends.
class CorruptScores : public ::testing::TestWithParam<Damage> {};

TEST_P(CorruptScores, IsToldOnceAndLeftAsItWasAndTheGamePlaysOn) {
    TempDir home;
    const std::string folder = home.file("chutewise");
    const std::string scores = folder + "/scores";
    std::filesystem::create_directories(folder);
    const std::string good =
        "version=2\nclassic.100.1=40 2027-01-01 3 500 c-1 Ann\nclassic.100.2=12 - - - - Bo\n";
    std::string bytes;
    switch (GetParam()) {
        case Damage::empty:
            break;
        case Damage::truncated:
            bytes = good.substr(0, good.size() / 2);
            break;
        case Damage::randomBytes:
            bytes = randomBytes(4096);
            break;
        case Damage::otherType:
            // A replay where the scores belong.
            bytes = "chutewise replay 1\ngame 1.0.0\n";
            break;
        case Damage::hugeHeader:
            bytes = good + std::string(70000, 'x') + "\n";
            break;
        default:
            break;
    }
    if (GetParam() == Damage::folder) {
        ASSERT_EQ(mkdir(scores.c_str(), 0755), 0);
    } else {
        std::ofstream(scores, std::ios::binary) << bytes;
    }

    GameProcess game(kGameDir, home.path());
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    const Screenshot field = game.enterLiveGame();
    ASSERT_EQ(field.width, 800) << game.output();
    EXPECT_TRUE(game.waitForScreen([](const Screenshot& shot) {
        return counterReadable(shot, 400);
    })) << "the middle plate shows the (empty) table's top";
    ASSERT_TRUE(waitForOutput(game, "scores " + scores, kScreenTimeout)) << game.output();
    int told = 0;
    for (const std::string& line : linesOf(game.output())) {
        if (line.find(scores) != std::string::npos) {
            ++told;
            EXPECT_TRUE(line.rfind("Couldn't read scores " + scores + ": ", 0) == 0) << line;
        }
    }
    EXPECT_EQ(told, 1) << game.output();
    game.key("Escape");
    EXPECT_EQ(game.waitForExit(GameProcess::kPatience), 0);
    if (GetParam() != Damage::folder) {
        EXPECT_EQ(readFile(scores), bytes) << "nothing is written before a game ends";
    }
}

INSTANTIATE_TEST_SUITE_P(ScoresFile, CorruptScores,
                         ::testing::Values(Damage::truncated, Damage::randomBytes,
                                           Damage::otherType, Damage::folder, Damage::hugeHeader,
                                           Damage::empty),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return damageName(info.param);
                         });

}  // namespace
