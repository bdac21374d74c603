#include "core/output_lines.h"

#include <unistd.h>

#include <cstdlib>

#include "core/line_writer.h"

namespace OutputLines {

namespace {

void sayDroppedCounts();

// Made on first use and never torn down. The first use also arranges for counts still untold
// to be tried once more at exit.
LineWriter& writerFor(int fd) {
    static LineWriter standardOutput(STDOUT_FILENO);
    static LineWriter standardError(STDERR_FILENO);
    static const bool countsToldAtExit = std::atexit(sayDroppedCounts) == 0;
    static_cast<void>(countsToldAtExit);
    return fd == STDERR_FILENO ? standardError : standardOutput;
}

void sayDroppedCounts() {
    writerFor(STDOUT_FILENO).sayDropped();
    writerFor(STDERR_FILENO).sayDropped();
}

}  // namespace

void say(std::string_view line) {
    writerFor(STDOUT_FILENO).say(line);
}

void warn(std::string_view line) {
    writerFor(STDERR_FILENO).say(line);
}

}  // namespace OutputLines
