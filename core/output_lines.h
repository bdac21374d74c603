#pragma once

#include <string_view>

// Where the game's lines go: standard output for its own, standard error for what the
// libraries under it have to say. Neither ever holds up the caller: a line the output cannot
// take at once is dropped and counted, and the count is told once the output takes lines
// again, or at exit. Safe from any thread and at any time, static destruction included.
namespace OutputLines {

// One line on standard output (the newline is added).
void say(std::string_view line);
// One line on standard error.
void warn(std::string_view line);

}  // namespace OutputLines
