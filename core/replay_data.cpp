/*
 * Turns a Replay into text, one record a line, and reads such text back strictly. parseReplay
 * checks the size and hands the text to a Parser, which pulls lines from its LineReader:
 * readHeader first, then readRecords, which succeeds only through readEnd. The first fault stops
 * the parse and its words stay in the parser's problem. formatReplay spells numbers the one way
 * the readers accept, with no leading zeros, no -0 and lower-case hex at full width, so the two
 * sides have to change together.
 */
#include "core/replay_data.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr const char* kMagic = "chutewise replay";
// Longer than any frame the clock gives, short enough that no step can blow the physics up.
constexpr float kLongestFrame = 1.0f;
// Ramp indexes run from 0 to 999; readRecords refuses 1000 and up.
constexpr std::uint32_t kMostRamps = 1000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f');
}

// Plain decimal, no sign, at most ten digits.
std::optional<std::uint64_t> readUnsigned(std::string_view text) {
    // Ten digits stay far below what 64 bits hold, so the sum below cannot overflow. "0" passes
    // but "007" does not, which leaves each value a single spelling.
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

std::optional<std::uint32_t> readU32(std::string_view text) {
    const auto value = readUnsigned(text);
    // 4294967296 also has ten digits and gets through readUnsigned, so the 32-bit limit is checked
    // here.
    if (!value || *value > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*value);
}

std::optional<std::int32_t> readI32(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    const auto magnitude = readUnsigned(negative ? text.substr(1) : text);
    // "-0" is refused, so zero is only ever written "0". A lone "-" fails in readUnsigned as empty
    // text.
    if (!magnitude || (negative && *magnitude == 0)) {
        return std::nullopt;
    }
    const auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
    if (*magnitude > limit + (negative ? 1 : 0)) {
        return std::nullopt;
    }
    // Negated in 64 bits, because the magnitude 2147483648 does not fit an int32_t before it gets
    // its sign.
    const auto value = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

// Exactly digits lower-case hex digits.
std::optional<std::uint64_t> readHex(std::string_view text, std::size_t digits) {
    // Callers ask for 8 or 16 digits; 16 fill the 64 bits exactly, so a larger count would lose
    // the top digits.
    if (text.size() != digits) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        if (!isHexDigit(c)) {
            return std::nullopt;
        }
        // A letter counts from 10, so "1f" is 1 * 16 + 15 = 31.
        value = value * 16 + static_cast<std::uint64_t>(isDigit(c) ? c - '0' : c - 'a' + 10);
    }
    return value;
}

// Letters, digits and . + - _ only: a version, a mode, a speed.
bool isToken(std::string_view text, std::size_t most) {
    if (text.empty() || text.size() > most) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char c) {
        return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
               c == '+' || c == '-' || c == '_';
    });
}

// 2027-01-04T06:30:00Z: the shape only; the recorder writes it from the clock.
bool isDate(std::string_view text) {
    constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != kShape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        // A d in the shape stands for a digit and everything else for itself, so month 99 passes.
        if (kShape[i] == 'd' ? !isDigit(text[i]) : text[i] != kShape[i]) {
            return false;
        }
    }
    return true;
}

// Splits at every single space and keeps empty words: "r  5" gives "r", "" and "5". A doubled or
// trailing space therefore changes the number of words, which the record readers check. The result
// is never empty, since an empty line gives one empty word. The words are views into the line.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t at = 0;
    // At equality there is still one empty word to add, for an empty line or after a trailing
    // space.
    while (at <= line.size()) {
        const std::size_t space = line.find(' ', at);
        const std::size_t stop = space == std::string_view::npos ? line.size() : space;
        result.push_back(line.substr(at, stop - at));
        if (space == std::string_view::npos) {
            break;
        }
        at = space + 1;
    }
    return result;
}

// Pads with zeros to the width readHex demands: 255 at 8 digits is "000000ff". The buffer holds
// the 16 digits of a full 64-bit value and the terminator.
std::string hex(std::uint64_t value, int digits) {
    char text[17];
    std::snprintf(text, sizeof text, "%0*" PRIx64, digits, value);
    return text;
}

// Reads one line at a time and remembers where it is, for the refusal's words.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // The next line without its newline; false at the end or when the last line has none.
    bool next(std::string_view* line) {
        // The number stays at the last line read, so a refusal for a missing line points there.
        if (at_ >= text_.size()) {
            return false;
        }
        const std::size_t newline = text_.find('\n', at_);
        if (newline == std::string_view::npos) {
            // The refusal names the line that was cut.
            unterminated_ = true;
            at_ = text_.size();
            ++number_;
            return false;
        }
        *line = text_.substr(at_, newline - at_);
        at_ = newline + 1;
        ++number_;
        return true;
    }
    bool unterminated() const { return unterminated_; }
    int number() const { return number_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int number_ = 0;
    bool unterminated_ = false;
};

// Good for one parse, since its reader only moves forward. It works on views into the text, which
// must outlive it; the Replay it returns holds copies of the strings.
class Parser {
public:
    explicit Parser(std::string_view text) : lines_(text) {}

    std::optional<Replay> parse() {
        Replay replay;
        // The header has to come first: its start second is the lower bound for the first frame's
        // time.
        if (!readHeader(replay.header) || !readRecords(replay)) {
            return std::nullopt;
        }
        return replay;
    }

    std::string problem;

private:
    // Returns false so that a reader can record the reason and give up in one statement.
    bool fail(const std::string& why) {
        problem =
            lines_.number() > 0 ? "line " + std::to_string(lines_.number()) + ": " + why : why;
        return false;
    }

    // The value after "key " on the next line; all of the rest of the line.
    bool headerValue(const char* key, std::string_view* value) {
        std::string_view line;
        if (!lines_.next(&line)) {
            return fail(std::string("ends before its ") + key + " line");
        }
        const std::size_t keyLength = std::strlen(key);
        // The key must be followed by a space, so "games 1" is no game line. Only "name" may stand
        // alone, because formatReplay writes an empty name without a trailing space.
        if (line.compare(0, keyLength, key) != 0 ||
            (line.size() > keyLength && line[keyLength] != ' ') ||
            (line.size() == keyLength && std::strcmp(key, "name") != 0)) {
            return fail(std::string("expected the ") + key + " line");
        }
        *value = line.size() > keyLength ? line.substr(keyLength + 1) : std::string_view{};
        return true;
    }

    bool readHeader(ReplayHeader& header) {
        std::string_view line;
        // Empty text and a first line without a newline are refused with the same words as a
        // foreign file.
        if (!lines_.next(&line) || line.compare(0, std::strlen(kMagic), kMagic) != 0) {
            problem = "not a chutewise replay";
            return false;
        }
        const std::string_view version = line.substr(std::strlen(kMagic));
        // The version needs a space and at least one character after it; with "replay1" or a bare
        // "replay " there is no number.
        const auto number = version.size() > 1 && version[0] == ' '
                                ? readU32(version.substr(1))
                                : std::optional<std::uint32_t>{};
        if (!number) {
            return fail("no format version");
        }
        // Checked before any other line is read, because another format may lay out the rest
        // differently.
        if (*number != static_cast<std::uint32_t>(kReplayFormatVersion)) {
            problem = "replay format " + std::to_string(*number) + ", this game reads format " +
                      std::to_string(kReplayFormatVersion);
            return false;
        }
        std::string_view value;
        if (!headerValue("game", &value) || !isToken(value, 32)) {
            // Two failures meet here. headerValue has already set problem when the line itself was
            // missing or wrong; when problem is still empty, the line was there and its value was
            // bad. This relies on problem being empty until the first failure, and the same holds
            // for the fields below.
            return problem.empty() ? fail("bad game version") : false;
        }
        header.gameVersion = value;
        if (!headerValue("mode", &value) || !isToken(value, 16)) {
            return problem.empty() ? fail("bad mode") : false;
        }
        header.mode = value;
        if (!headerValue("speed", &value) || !isToken(value, 8)) {
            return problem.empty() ? fail("bad speed") : false;
        }
        header.speed = value;
        std::optional<std::uint32_t> seed;
        // The value is converted only once headerValue has succeeded, so it is never read from a
        // line that was refused.
        if (!headerValue("seed", &value) || !(seed = readU32(value))) {
            return problem.empty() ? fail("bad seed") : false;
        }
        header.seed = *seed;
        if (!headerValue("date", &value) || !isDate(value)) {
            return problem.empty() ? fail("bad date") : false;
        }
        header.date = value;
        if (!headerValue("name", &value) || !isReplayName(value)) {
            return problem.empty() ? fail("bad name") : false;
        }
        header.name = value;
        std::optional<std::int32_t> start;
        if (!headerValue("start", &value) || !(start = readI32(value))) {
            return problem.empty() ? fail("bad start") : false;
        }
        header.startSecond = *start;
        return true;
    }

    // Reads "f", the step's float bits in hex, the whole second and the state hash in hex, as in
    // "f 3c888889 12 0000beef", where the step is about 1/60 of a second. lastNow carries the
    // second from one frame to the next and moves only when the frame is accepted.
    bool readFrame(const std::vector<std::string_view>& part, std::int32_t* lastNow,
                   ReplayEvent* event) {
        // The count is tested before each index, so a short record yields empty values instead of
        // reading past the words.
        const auto dt = part.size() == 4 ? readHex(part[1], 8) : std::nullopt;
        const auto now = part.size() == 4 ? readI32(part[2]) : std::nullopt;
        const auto hash = part.size() == 4 ? readHex(part[3], 8) : std::nullopt;
        if (!dt || !now || !hash) {
            return fail("bad frame");
        }
        event->kind = ReplayEvent::Kind::frame;
        event->dtBits = static_cast<std::uint32_t>(*dt);
        event->now = *now;
        event->stateHash = static_cast<std::uint32_t>(*hash);
        const float seconds = frameSeconds(*event);
        // Written as a negated range so that NaN is refused too: it fails both comparisons. Any
        // bit pattern can come out of readHex, infinities and negatives included.
        if (!(seconds >= 0.0f && seconds <= kLongestFrame)) {
            return fail("frame time out of range");
        }
        // Equal seconds are fine, since many frames fall within the same whole second.
        if (*now < *lastNow) {
            return fail("game time goes back");
        }
        *lastNow = *now;
        return true;
    }

    // Reads "end", then frames, sorted, lives, pieces and the 16-digit hash. It runs after all
    // events are stored, because it compares its frame count with them.
    bool readEnd(const std::vector<std::string_view>& part, Replay& replay) {
        ReplayEnd& end = replay.end;
        const bool shaped = part.size() == 6;
        const auto frames = shaped ? readU32(part[1]) : std::nullopt;
        const auto sorted = shaped ? readI32(part[2]) : std::nullopt;
        const auto lives = shaped ? readI32(part[3]) : std::nullopt;
        const auto pieces = shaped ? readU32(part[4]) : std::nullopt;
        const auto hash = shaped ? readHex(part[5], 16) : std::nullopt;
        if (!frames || !sorted || !lives || !pieces || !hash) {
            return fail("bad end line");
        }
        end = {*frames, *sorted, *lives, *pieces, *hash};
        std::uint32_t counted = 0;
        for (const ReplayEvent& event : replay.events) {
            // Ramp switches and pauses do not count: two frames with a ramp switch between them
            // make 2.
            counted += event.kind == ReplayEvent::Kind::frame ? 1 : 0;
        }
        if (counted != end.frames) {
            return fail("the end line counts " + std::to_string(end.frames) + " frames, " +
                        std::to_string(counted) + " are recorded");
        }
        std::string_view rest;
        // next() returns false both at the true end and for a tail without a newline, so
        // unterminated() is needed to catch the second case.
        if (lines_.next(&rest) || lines_.unterminated()) {
            return fail("more after the end line");
        }
        return true;
    }

    // Succeeds only through an end line; running out of lines is always a refusal. The game counts
    // as running at the start, so the first of p and u has to be p.
    bool readRecords(Replay& replay) {
        std::int32_t lastNow = replay.header.startSecond;
        bool paused = false;
        std::string_view line;
        while (lines_.next(&line)) {
            const std::vector<std::string_view> part = words(line);
            // Safe to index, as words() gives at least one word even for an empty line.
            const std::string_view kind = part[0];
            ReplayEvent event;
            if (kind == "f") {
                if (!readFrame(part, &lastNow, &event)) {
                    return false;
                }
            } else if (kind == "r") {
                const auto ramp = part.size() == 2 ? readU32(part[1]) : std::nullopt;
                if (!ramp || *ramp >= kMostRamps) {
                    return fail("bad ramp switch");
                }
                event.kind = ReplayEvent::Kind::ramp;
                event.ramp = *ramp;
            } else if ((kind == "p" || kind == "u") && part.size() == 1) {
                // Refuses a p while paused and a u while running, so the two strictly alternate.
                if (paused == (kind == "p")) {
                    return fail(paused ? "paused twice" : "resumed while not paused");
                }
                paused = !paused;
                event.kind = paused ? ReplayEvent::Kind::pause : ReplayEvent::Kind::resume;
            } else if (kind == "end") {
                return readEnd(part, replay);
            } else {
                return fail("unknown record");
            }
            // Tested before the push, so events never grows beyond 1048576 entries. The end line
            // returns earlier and still fits after a full set of records.
            if (replay.events.size() >= kMaxReplayEvents) {
                return fail("more records than a replay holds");
            }
            replay.events.push_back(event);
        }
        // Both cases come out of the loop alike; the reader's flag tells a line cut in the middle
        // from a file that stops after a whole line.
        return fail(lines_.unterminated() ? "last line cut short" : "no end line: cut short");
    }

    LineReader lines_;
};

}  // namespace

bool ReplayHeader::operator==(const ReplayHeader& other) const {
    return gameVersion == other.gameVersion && mode == other.mode && speed == other.speed &&
           seed == other.seed && date == other.date && name == other.name &&
           startSecond == other.startSecond;
}

// Frame times are compared as bits, so 0 and -0 differ while a NaN equals itself. Fields that the
// kind does not use count as well, so they should keep their defaults, as the parser leaves them.
bool ReplayEvent::operator==(const ReplayEvent& other) const {
    return kind == other.kind && dtBits == other.dtBits && now == other.now &&
           stateHash == other.stateHash && ramp == other.ramp;
}

bool ReplayEnd::operator==(const ReplayEnd& other) const {
    return frames == other.frames && sorted == other.sorted && lives == other.lives &&
           pieces == other.pieces && stateHash == other.stateHash;
}

bool Replay::operator==(const Replay& other) const {
    return header == other.header && events == other.events && end == other.end;
}

ReplayEvent frameEvent(float dt, std::int32_t now, std::uint32_t stateHash) {
    ReplayEvent event;
    event.kind = ReplayEvent::Kind::frame;
    // Copies the bits rather than converting the number: 1.0f is stored as 3f800000. Decimal text
    // could round, and a replayed step would then differ from the recorded one.
    std::memcpy(&event.dtBits, &dt, sizeof dt);
    event.now = now;
    event.stateHash = stateHash;
    return event;
}

float frameSeconds(const ReplayEvent& frame) {
    float dt = 0.0f;
    std::memcpy(&dt, &frame.dtBits, sizeof dt);
    return dt;
}

bool isReplayName(std::string_view name) {
    // The limit is in bytes: 64 of them hold 32 letters of two bytes each.
    if (name.size() > kMaxReplayNameBytes) {
        return false;
    }
    // Control characters would break the line; bytes from 0x80 up are UTF-8's.
    return std::all_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would fail the test against
        // 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte != 0x7f;
    });
}

// Checks nothing itself: a date of the wrong shape, a name with a newline or a frame count that
// disagrees with the events gives text that parseReplay refuses. The header lines must stay in the
// order readHeader expects.
std::string formatReplay(const Replay& replay) {
    const ReplayHeader& header = replay.header;
    std::string text;
    // Only an estimate to spare reallocations; the text still grows when lines are longer.
    text.reserve(256 + replay.events.size() * 24);
    text += std::string(kMagic) + " " + std::to_string(kReplayFormatVersion) + "\n";
    text += "game " + header.gameVersion + "\n";
    text += "mode " + header.mode + "\n";
    text += "speed " + header.speed + "\n";
    text += "seed " + std::to_string(header.seed) + "\n";
    text += "date " + header.date + "\n";
    // An empty name leaves no trailing space, the one bare key headerValue allows.
    text += header.name.empty() ? std::string("name\n") : "name " + header.name + "\n";
    text += "start " + std::to_string(header.startSecond) + "\n";
    for (const ReplayEvent& event : replay.events) {
        switch (event.kind) {
            case ReplayEvent::Kind::frame:
                text += "f " + hex(event.dtBits, 8) + " " + std::to_string(event.now) + " " +
                        hex(event.stateHash, 8) + "\n";
                break;
            case ReplayEvent::Kind::ramp:
                text += "r " + std::to_string(event.ramp) + "\n";
                break;
            case ReplayEvent::Kind::pause:
                text += "p\n";
                break;
            case ReplayEvent::Kind::resume:
                text += "u\n";
                break;
        }
    }
    const ReplayEnd& end = replay.end;
    text += "end " + std::to_string(end.frames) + " " + std::to_string(end.sorted) + " " +
            std::to_string(end.lives) + " " + std::to_string(end.pieces) + " " +
            hex(end.stateHash, 16) + "\n";
    return text;
}

std::optional<Replay> parseReplay(std::string_view text, std::string* problem) {
    if (text.size() > kMaxReplayBytes) {
        if (problem != nullptr) {
            *problem = "too large";
        }
        return std::nullopt;
    }
    Parser parser(text);
    std::optional<Replay> replay = parser.parse();
    // On success the caller's problem is left untouched, so it has to look at the result and not
    // at the string.
    if (!replay && problem != nullptr) {
        *problem = parser.problem;
    }
    return replay;
}
