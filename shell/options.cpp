/*
 * Reads the command line by looking each word up in one table of options, which also supplies the
 * text of --help. parseOptions fills an Options as it goes and stops early at help, version, a
 * replay check or a refusal. answerWithoutPlaying then turns that outcome into output and an exit
 * code, or into nothing when the game should start. GLUT's words are only collected, as the
 * pointers argv holds, so that glutValue can search them before glutInit does.
 */
#include "shell/options.h"

#include <climits>
#include <cstring>
#include <ostream>

#include "modes/replay_check.h"

#ifndef CHUTEWISE_VERSION
#error "CHUTEWISE_VERSION comes from the project version in CMakeLists.txt"
#endif

namespace {

enum class Kind { help, version, seed, mode, replay, checkReplay, glut };

struct OptionEntry {
    const char* shortName;  // null when there is none
    const char* longName;
    Kind kind;
    const char* valueName;  // null for options without a value
    const char* help;       // null for options left out of --help
};

// A row's value name does more than fill the help: when it is not null, parseOptions takes the
// next word as the value. A new Kind also needs its case there.
constexpr OptionEntry kOptions[] = {
    {"-h", "--help", Kind::help, nullptr, "show this help and exit"},
    {nullptr, "--version", Kind::version, nullptr, "show the version and exit"},
    {nullptr, "--seed", Kind::seed, "N",
     "start the random sequence from N (0 to 4294967295),\n"
     "                    so that a game's mail can be replayed"},
    {nullptr, "--mode", Kind::mode, "MODE",
     "play MODE this run: classic, or rush, which keeps\n"
     "                    speeding up (else the title menu's choice)"},
    {nullptr, "--replay", Kind::replay, "FILE",
     "watch the game recorded in FILE; keys 1, 2 and 4\n"
     "                    set the speed, P pauses"},
    {nullptr, "--check-replay", Kind::checkReplay, "FILE",
     "play FILE back without a window, as fast as it goes,\n"
     "                    and say whether the game went as recorded"},
    // GLUT's own options, passed on to glutInit.
    {nullptr, "-display", Kind::glut, "DISPLAY", nullptr},
    {nullptr, "-geometry", Kind::glut, "WxH+X+Y", nullptr},
    {nullptr, "-direct", Kind::glut, nullptr, nullptr},
    {nullptr, "-indirect", Kind::glut, nullptr, nullptr},
    {nullptr, "-iconic", Kind::glut, nullptr, nullptr},
    {nullptr, "-gldebug", Kind::glut, nullptr, nullptr},
    {nullptr, "-sync", Kind::glut, nullptr, nullptr},
};

// The entry an argument names, and the value given after '=' in "--name=value".
struct Match {
    const OptionEntry* option = nullptr;
    std::optional<std::string> inlineValue;
};

// Names must match in full, so "--see" finds nothing. The result points into the static table and
// stays valid; a null option means no row matched.
Match findOption(const std::string& argument) {
    for (const OptionEntry& option : kOptions) {
        if ((option.shortName != nullptr && argument == option.shortName) ||
            argument == option.longName) {
            return {&option, std::nullopt};
        }
        // For "--seed=7" the name is 6 long, the character at 6 is '=' and the value is "7".
        // "--seed=" gives an empty value, which still counts as given, so the next word is not
        // taken in its place.
        const size_t nameLength = std::strlen(option.longName);
        // Only our long options take "--name=value"; GLUT reads its values as the next word.
        if (option.valueName != nullptr && option.kind != Kind::glut &&
            argument.compare(0, nameLength, option.longName) == 0 && argument.size() > nameLength &&
            argument[nameLength] == '=') {
            return {&option, argument.substr(nameLength + 1)};
        }
    }
    return {};
}

// Whatever was read before the refusal stays in the result; only the action and the reason change.
Options refuse(Options options, const std::string& why) {
    options.action = Options::Action::usageError;
    options.error = why;
    return options;
}

void writeUsage(std::ostream& out) {
    out << "Usage: chutewise [OPTION]...\n"
           "Chutewise, the falling-mail sorting game.\n\n";
    for (const OptionEntry& option : kOptions) {
        if (option.help == nullptr) {
            continue;
        }
        // The four spaces stand in for "-h, ", so that long names line up whether or not there is
        // a short one. "-h, --help" is 10 wide and gets 8 spaces; "--check-replay FILE" comes to
        // 23 with its indent, so its help starts on the next line. Both ways the help begins at
        // column 20, the indent written into the table's continuation lines.
        std::string names = option.shortName != nullptr ? std::string(option.shortName) + ", "
                                                        : std::string("    ");
        names += option.longName;
        if (option.valueName != nullptr) {
            names += std::string(" ") + option.valueName;
        }
        // A name too long for its column puts the help under it.
        out << "  " << names
            << (names.size() < 18 ? std::string(18 - names.size(), ' ')
                                  : "\n" + std::string(20, ' '))
            << option.help << "\n";
    }
    out << "\nEnvironment:\n"
           "  CHUTEWISE_SEED    the seed when --seed is not given\n\n"
           "GLUT's own X options are passed on to it:\n ";
    for (const OptionEntry& option : kOptions) {
        if (option.kind == Kind::glut) {
            out << " " << option.longName;
        }
    }
    out << "\n";
}

}  // namespace

const char* gameVersion() {
    return CHUTEWISE_VERSION;
}

// Ten characters hold the largest seed and keep the sum below from overflowing: at most
// 9999999999, which unsigned long long takes easily. The limit counts leading zeros too, so
// "0000000007" is 7 but one more zero is refused.
std::optional<unsigned> parseSeed(const std::string& text) {
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    unsigned long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    // Ten digits can still be too many for unsigned: 4294967295 passes, 4294967296 does not.
    if (value > UINT_MAX) {
        return std::nullopt;
    }
    return static_cast<unsigned>(value);
}

Options parseOptions(int argc, char** argv, const char* seedVariable) {
    Options options;
    if (argc > 0) {
        options.glutArguments.push_back(argv[0]);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const Match match = findOption(argument);
        if (match.option == nullptr) {
            const bool looksLikeOption = argument.size() > 1 && argument[0] == '-';
            return refuse(
                std::move(options),
                (looksLikeOption ? "unknown option '" : "unexpected argument '") + argument + "'");
        }
        const OptionEntry& option = *match.option;
        const bool takesValue = option.valueName != nullptr;
        // Every case below that steps on to argv[++i] relies on this check; without it, an option
        // standing last would read the null that ends argv.
        if (takesValue && !match.inlineValue && i + 1 >= argc) {
            return refuse(std::move(options), "option '" + argument + "' needs a value");
        }
        switch (option.kind) {
            case Kind::help:
                options.action = Options::Action::help;
                return options;
            case Kind::version:
                options.action = Options::Action::version;
                return options;
            case Kind::seed: {
                const std::string value = match.inlineValue ? *match.inlineValue : argv[++i];
                // A repeated option overwrites the earlier value, so "--seed 1 --seed 2" plays
                // seed 2; a bad value ends the reading even if a good one came before.
                options.seed = parseSeed(value);
                if (!options.seed) {
                    return refuse(std::move(options), "invalid seed '" + value +
                                                          "': a whole number from 0 to 4294967295");
                }
                break;
            }
            case Kind::mode: {
                const std::string value = match.inlineValue ? *match.inlineValue : argv[++i];
                const std::optional<GameMode> mode = parseGameMode(value);
                if (!mode) {
                    return refuse(std::move(options),
                                  "invalid mode '" + value + "': classic or rush");
                }
                options.mode = *mode;
                break;
            }
            case Kind::replay:
            case Kind::checkReplay: {
                std::string value = match.inlineValue ? *match.inlineValue : argv[++i];
                // An empty name must not get through: main takes an empty replayFile to mean that
                // no replay was asked for, and would start an ordinary game.
                if (value.empty()) {
                    return refuse(std::move(options), "option '" + argument + "' needs a file");
                }
                options.replayFile = std::move(value);
                if (option.kind == Kind::checkReplay) {
                    // Nothing else on the line matters to a check.
                    options.action = Options::Action::checkReplay;
                    return options;
                }
                break;
            }
            case Kind::glut:
                // The pointers themselves are kept, so argv must outlive the Options. The value is
                // taken whatever it looks like: in "-geometry -sync", "-sync" is the geometry.
                options.glutArguments.push_back(argv[i]);
                if (takesValue) {
                    options.glutArguments.push_back(argv[++i]);
                }
                break;
        }
    }
    // Comes after the loop, so a bad CHUTEWISE_SEED is not even looked at when --seed is given or
    // when help, version or a check has already returned.
    if (!options.seed && seedVariable != nullptr && *seedVariable != '\0') {
        options.seed = parseSeed(seedVariable);
        if (!options.seed) {
            return refuse(std::move(options), std::string("invalid CHUTEWISE_SEED '") +
                                                  seedVariable +
                                                  "': a whole number from 0 to 4294967295");
        }
    }
    // Ends the array with a null as argv's own ends; glutArgumentCount leaves it out of the count.
    // Only a command line read to its end gets one.
    options.glutArguments.push_back(nullptr);
    return options;
}

const char* Options::glutValue(const char* name) const {
    const char* value = nullptr;
    // glutInit takes the words it reads out of the array: this is for before it.
    for (size_t i = 1; i + 1 < glutArguments.size() && glutArguments[i + 1] != nullptr; ++i) {
        if (std::strcmp(glutArguments[i], name) == 0) {
            value = glutArguments[i + 1];
        }
    }
    return value;
}

std::optional<int> answerWithoutPlaying(const Options& options, std::ostream& out,
                                        std::ostream& err) {
    switch (options.action) {
        case Options::Action::play:
            return std::nullopt;
        case Options::Action::help:
            writeUsage(out);
            return 0;
        case Options::Action::version:
            out << "chutewise " << CHUTEWISE_VERSION << "\n";
            return 0;
        case Options::Action::checkReplay: {
            const ReplayCheck check = checkReplayFile(options.replayFile, CHUTEWISE_VERSION);
            out << check.line << "\n";
            // Code 1 tells a script that the check did not match, apart from the 2 of a refused
            // command line.
            return check.matches ? 0 : 1;
        }
        case Options::Action::usageError:
            // The reason and where to look, as other command-line tools answer; not the whole help.
            err << "chutewise: " << options.error << "\n"
                << "Try 'chutewise --help' for more information.\n";
            return 2;
    }
    // Every action returns above; this answers only for a value outside the enum.
    return 2;
}
