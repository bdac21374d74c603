/*
 * Lines said between hold and release queue up in kept; release clears the flag, prints them
 * oldest first and empties the queue for another hold.
 */
#include "core/held_lines.h"

#include <vector>

#include "core/output_lines.h"

namespace HeldLines {

namespace {
bool holding = false;
std::vector<std::string> kept;
}  // namespace

void hold() {
    holding = true;
}

void say(const std::string& line) {
    if (holding) {
        kept.push_back(line);
    } else {
        OutputLines::say(line);
    }
}

void release() {
    holding = false;
    for (const std::string& line : kept) {
        OutputLines::say(line);
    }
    kept.clear();
}

}  // namespace HeldLines
