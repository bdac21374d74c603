#pragma once

#include <sys/types.h>

#include <cstddef>

// How the settings file is opened and read. The system's calls are the real ones; a test puts
// another in their place to make the errors only a disk makes.
class SaveFileCalls {
public:
    SaveFileCalls() = default;
    SaveFileCalls(const SaveFileCalls&) = delete;
    SaveFileCalls& operator=(const SaveFileCalls&) = delete;
    virtual ~SaveFileCalls() = default;

    // As open(2) and read(2): -1 with errno set on failure.
    virtual int openFile(const char* path, int flags) = 0;
    virtual ssize_t readFile(int fd, void* buffer, std::size_t size) = 0;
};

// open(2) and read(2) themselves; it lives for the whole run.
SaveFileCalls& systemSaveFileCalls();
