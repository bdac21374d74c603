#pragma once

#include <string>

// Lines for standard output that can be held back and said later in their order. The title
// goes up while the start-up thread is still setting up the sound, whose lines come first in
// a start done in one go: the title's lines wait for them. The main thread's only.
namespace HeldLines {

// From now on, say() keeps its lines.
void hold();
// Prints the line and a newline at once, or keeps it while lines are held.
void say(const std::string& line);
// Prints what was kept, in order, and says lines at once again.
void release();

}  // namespace HeldLines
