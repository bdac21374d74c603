#pragma once

#include <string>

// Collects what the code under test writes to standard output (C stdio and std::cout).
class CaptureStdout {
public:
    CaptureStdout();
    ~CaptureStdout();
    CaptureStdout(const CaptureStdout&) = delete;
    CaptureStdout& operator=(const CaptureStdout&) = delete;

    // Everything written since construction or the previous call.
    std::string take();

private:
    int savedFd_ = -1;
    int captureFd_ = -1;
    std::string path_;
    long offset_ = 0;
};

// Number of lines in text that start with prefix.
int countLinesStartingWith(const std::string& text, const std::string& prefix);
