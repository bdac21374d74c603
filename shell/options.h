#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "modes/game_mode.h"

// What the command line asks for. GLUT's own X options (-display, -geometry, ...) are not
// ours: they are kept, in order, for glutInit.
struct Options {
    enum class Action { play, help, version, checkReplay, usageError };

    Action action = Action::play;
    std::optional<unsigned> seed;      // from --seed, else from CHUTEWISE_SEED
    std::optional<GameMode> mode;      // from --mode; else the one last chosen
    std::string replayFile;            // from --replay (play) or --check-replay
    std::vector<char*> glutArguments;  // argv[0] and GLUT's options, then a null
    std::string error;                 // why the command line was refused

    int glutArgumentCount() const { return static_cast<int>(glutArguments.size()) - 1; }
    // The value given to GLUT's option of that name (the last, if given twice), or null. Only
    // before glutInit, which takes its options out of glutArguments.
    const char* glutValue(const char* name) const;
};

// Reads argv in order; the first of --help, --version or a refusal ends the reading.
// seedVariable is the value of CHUTEWISE_SEED, null (or empty) when it is not set; it counts
// only when --seed is not given.
Options parseOptions(int argc, char** argv, const char* seedVariable);

// For every action but play: writes the help, the version or a replay's check on out, or the
// refusal and a pointer to --help on err, and returns the exit code. Returns nothing when the game
// should start.
std::optional<int> answerWithoutPlaying(const Options& options, std::ostream& out,
                                        std::ostream& err);

// This game's version, as --version and every replay give it.
const char* gameVersion();

// A decimal seed from 0 to UINT_MAX, digits only; nothing for anything else.
std::optional<unsigned> parseSeed(const std::string& text);
