/*
 * Prints lines at once, or queues them while holding is set; release() prints the queue and
 * empties it so that a later release does not repeat it.
 */
#include "core/held_lines.h"

#include <cstdio>
#include <vector>

namespace HeldLines {

namespace {
bool holding = false;
std::vector<std::string> kept;

void print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Flushed so the line shows at once even through a pipe.
    std::fflush(stdout);
}
}  // namespace

void hold() {
    holding = true;
}

void say(const std::string& line) {
    if (holding) {
        kept.push_back(line);
    } else {
        print(line);
    }
}

void release() {
    holding = false;
    for (const std::string& line : kept) {
        print(line);
    }
    kept.clear();
}

}  // namespace HeldLines
