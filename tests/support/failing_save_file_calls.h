#pragma once

#include <cerrno>
#include <cstddef>

#include "core/save_file.h"
#include "core/save_file_calls.h"

// Takes the settings file's calls while it lives: an open or a read fails with the error set
// here, and otherwise goes to the system. Puts the calls from before back when done.
class FailingSaveFileCalls final : public SaveFileCalls {
public:
    FailingSaveFileCalls() : saved_(SaveFile::detail::calls) { SaveFile::detail::calls = this; }
    ~FailingSaveFileCalls() override { SaveFile::detail::calls = saved_; }
    FailingSaveFileCalls(const FailingSaveFileCalls&) = delete;
    FailingSaveFileCalls& operator=(const FailingSaveFileCalls&) = delete;

    int openFile(const char* path, int flags) override {
        if (openError != 0) {
            errno = openError;
            return -1;
        }
        return saved_->openFile(path, flags);
    }
    ssize_t readFile(int fd, void* buffer, std::size_t size) override {
        if (readError != 0) {
            errno = readError;
            return -1;
        }
        return saved_->readFile(fd, buffer, size);
    }

    int openError = 0;  // 0: the open goes through
    int readError = 0;  // 0: the read goes through

private:
    SaveFileCalls* const saved_;
};
