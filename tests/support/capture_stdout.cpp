/*
 * Points file descriptor 1 at a temporary file for the object's lifetime, so output can be read
 * back piece by piece with take. Both stdio and std::cout are flushed before the descriptor is
 * switched or the file is read, since buffered text would otherwise end up on the wrong side.
 */
#include "support/capture_stdout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

CaptureStdout::CaptureStdout() {
    char pattern[] = "/tmp/chutewise-stdout-XXXXXX";
    captureFd_ = mkstemp(pattern);
    path_ = pattern;
    std::cout.flush();
    std::fflush(stdout);
    savedFd_ = dup(STDOUT_FILENO);
    dup2(captureFd_, STDOUT_FILENO);
}

CaptureStdout::~CaptureStdout() {
    std::cout.flush();
    std::fflush(stdout);
    dup2(savedFd_, STDOUT_FILENO);
    close(savedFd_);
    close(captureFd_);
    unlink(path_.c_str());
}

std::string CaptureStdout::take() {
    std::cout.flush();
    std::fflush(stdout);
    std::string text;
    FILE* file = std::fopen(path_.c_str(), "rb");
    if (file != nullptr) {
        // Continues where the last call stopped: after 5 bytes were taken, reading starts at byte
        // 5.
        std::fseek(file, offset_, SEEK_SET);
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, n);
        }
        std::fclose(file);
    }
    offset_ += static_cast<long>(text.size());
    return text;
}

int countLinesStartingWith(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        // compare clips at the line's end, so a line shorter than prefix does not match.
        if (line.compare(0, prefix.size(), prefix) == 0) {
            ++count;
        }
    }
    return count;
}
