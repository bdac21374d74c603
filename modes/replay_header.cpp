/*
 * Builds the header a new recording starts with, stamped with the current UTC time.
 */
#include "modes/replay_header.h"

#include <cstdlib>

std::string replayDate(std::time_t moment) {
    std::tm utc{};
    if (::gmtime_r(&moment, &utc) == nullptr) {
        return "1970-01-01T00:00:00Z";
    }
    char text[32];
    // A date with a four-digit year is 20 characters, as in 2027-01-04T06:30:00Z; a longer year
    // gives another length and falls back to the epoch.
    if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) != 20) {
        return "1970-01-01T00:00:00Z";
    }
    return text;
}

ReplayHeader newReplayHeader(const std::string& gameVersion, unsigned seed) {
    ReplayHeader header;
    header.gameVersion = gameVersion;
    header.seed = seed;
    header.date = replayDate(std::time(nullptr));
    const char* user = std::getenv("USER");
    if (user != nullptr && isReplayName(user)) {
        header.name = user;
    }
    return header;
}
